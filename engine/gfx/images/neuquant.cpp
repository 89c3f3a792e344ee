/*
 * Learns a 256-entry palette by pulling a line of neurons towards sampled pixels, then answers
 * nearest-colour queries against it. SetPixels lays out the network, Learn moves it, Unbias rounds
 * it to integers, and BuildIndex sorts the result by green for Search. The calls must run in that
 * order, since each stage reads what the one before left in the members. After sorting, a palette
 * position is no longer a neuron number, but Search and the colour accessors use the same sorted
 * positions.
 */
#include "engine/gfx/images/neuquant.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/report/runtime_error.h"

namespace vornak {

namespace {

constexpr std::int32_t kSpecials = 3; // black, white, background
constexpr std::int32_t kBackground = 2;
constexpr std::int32_t kLastPosition = NeuQuant::kNetSize - 1;
constexpr std::int32_t kCycles = 100;
constexpr std::int32_t kRadiusBiasShift = 6;
// The radius is kept in 64ths of a neuron so that it can shrink by fractions; this is 2048, a
// reach of 32.
constexpr std::int32_t kInitialRadius = 32 << kRadiusBiasShift;
constexpr std::int32_t kRadiusDecrement = 30;
constexpr std::int32_t kAlphaBiasShift = 10;
constexpr std::int32_t kInitialAlpha = 1 << kAlphaBiasShift;
constexpr double kGamma = 1024.0;
constexpr double kBeta = 1.0 / 1024.0;
constexpr double kBetaGamma = kBeta * kGamma;
constexpr std::int32_t kPrimes[] = {499, 491, 487, 503};
constexpr std::int32_t kDefaultSampleFactor = 10;

// Turns the scaled radius into whole neurons: 2048 gives 32 and 1980 gives 30. Below 128 the
// answer is 0, which switches neighbour updates off.
std::int32_t RadiusOf(std::int32_t radius) {
    const std::int32_t rad = radius >> kRadiusBiasShift;
    return rad <= 1 ? 0 : rad;
}

} // namespace

NeuQuant::NeuQuant(std::int32_t sampleFactor) : m_sampleFactor(sampleFactor) {
    if (sampleFactor < 1 || sampleFactor > 30) {
        Code_RuntimeError("Sample must be 1..30");
        // The replacement also protects Learn, which divides by the factor.
        m_sampleFactor = kDefaultSampleFactor;
    }
}

bool NeuQuant::SetPixels(const std::uint32_t* pixels, std::int32_t count) {
    if (count < kMinPixels) {
        Code_RuntimeError("Gif too small");
        return false;
    }
    m_pixels.assign(pixels, pixels + count);
    for (std::int32_t i = 0; i < kNetSize; ++i) {
        // The ordinary neurons start as an even ramp of greys: neuron 3 is 0 and neuron 255 is
        // about 254. Slot 2 stays black until Learn sees the first sample.
        const double shade = i < kSpecials ? 0.0 : (i - kSpecials) * 255.0 / (kNetSize - kSpecials);
        m_network[i][0] = m_network[i][1] = m_network[i][2] = shade;
        m_frequency[i] = 1.0 / kNetSize;
        m_bias[i] = 0;
    }
    m_network[1][0] = m_network[1][1] = m_network[1][2] = 255.0;
    return true;
}

void NeuQuant::Quantise() {
    Learn();
    Unbias();
    BuildIndex();
}

void NeuQuant::Learn() {
    const auto count = static_cast<std::int32_t>(m_pixels.size());
    const std::int32_t alphaDecrement = 30 + (m_sampleFactor - 1) / 3;
    const std::int32_t samplePixels = count / m_sampleFactor;
    // The rates decay about a hundred times whatever the image size. 76800 pixels at factor 10
    // give 7680 samples and a decay every 76.
    const std::int32_t delta = std::max(samplePixels / kCycles, 1);
    std::int32_t alpha = kInitialAlpha;
    std::int32_t radius = kInitialRadius;
    std::int32_t rad = RadiusOf(radius);
    // A step sharing no factor with the count visits every position before repeating one. 503
    // needs no test: a count divisible by all four primes would not fit in 32 bits.
    std::int32_t step = kPrimes[3];
    for (std::int32_t prime : {kPrimes[0], kPrimes[1], kPrimes[2]}) {
        if (count % prime != 0) {
            step = prime;
            break;
        }
    }
    std::int64_t position = 0;
    for (std::int32_t i = 0; i < samplePixels;) {
        const std::uint32_t pixel = m_pixels[static_cast<std::size_t>(position)];
        const double b = (pixel >> 16) & 0xFF;
        const double g = (pixel >> 8) & 0xFF;
        const double r = pixel & 0xFF;
        // The first sample becomes the background colour, so it always matches a reserved entry
        // below and trains nothing.
        if (i == 0) {
            m_network[kBackground][0] = b;
            m_network[kBackground][1] = g;
            m_network[kBackground][2] = r;
        }
        std::int32_t winner = -1;
        for (std::int32_t special = 0; special < kSpecials; ++special) {
            const double* n = m_network[special];
            if (n[0] == b && n[1] == g && n[2] == r) {
                winner = special;
                break;
            }
        }
        // An exact match with a reserved colour skips the contest, so neither the frequencies nor
        // the biases change for that pixel.
        if (winner < 0) winner = Contest(b, g, r);
        if (winner >= kSpecials) {
            // Starts at 1.0, so early winners jump right onto their pixel; at factor 10 the first
            // decay takes alpha from 1024 to 993, about 0.97.
            const double a = static_cast<double>(alpha) / kInitialAlpha;
            AlterSingle(a, winner, b, g, r);
            if (rad > 0) AlterNeighbours(a, rad, winner, b, g, r);
        }
        position += step;
        while (position >= count)
            position -= count;
        ++i;
        if (i % delta == 0) {
            alpha -= alpha / alphaDecrement;
            radius -= radius / kRadiusDecrement;
            rad = RadiusOf(radius);
        }
    }
}

// Finds two neurons: the truly closest, which is charged for winning, and the closest after
// subtracting bias, which is returned for training. Each contest raises every bias by that
// neuron's frequency, while the closest loses 1, so neurons that seldom win become favoured and
// the palette spreads out. Ties go to the lower position.
std::int32_t NeuQuant::Contest(double b, double g, double r) {
    double best = FLT_MAX;
    double bestBiased = FLT_MAX;
    std::int32_t bestPosition = -1;
    std::int32_t bestBiasedPosition = -1;
    for (std::int32_t i = kSpecials; i < kNetSize; ++i) {
        const double* n = m_network[i];
        const double distance = std::fabs(n[0] - b) + std::fabs(n[1] - g) + std::fabs(n[2] - r);
        if (distance < best) {
            best = distance;
            bestPosition = i;
        }
        const double biased = distance - m_bias[i];
        if (biased < bestBiased) {
            bestBiased = biased;
            bestBiasedPosition = i;
        }
        const double betaFrequency = kBeta * m_frequency[i];
        m_frequency[i] -= betaFrequency;
        m_bias[i] += betaFrequency * kGamma;
    }
    m_frequency[bestPosition] += kBeta;
    m_bias[bestPosition] -= kBetaGamma;
    return bestBiasedPosition;
}

void NeuQuant::AlterSingle(double alpha, std::int32_t i, double b, double g, double r) {
    double* n = m_network[i];
    n[0] -= alpha * (n[0] - b);
    n[1] -= alpha * (n[1] - g);
    n[2] -= alpha * (n[2] - r);
}

void NeuQuant::AlterNeighbours(double alpha, std::int32_t rad, std::int32_t i, double b, double g, double r) {
    // Both bounds are exclusive, so the reserved entries 0 to 2 are never moved. For i = 5 and rad
    // = 4 the limits are 2 and 9: neurons 6 and 4 move at full alpha, 7 and 3 at 15/16, and 8 at
    // 12/16.
    const std::int32_t low = std::max(i - rad, kSpecials - 1);
    const std::int32_t high = std::min(i + rad, kNetSize);
    const double radSquared = static_cast<double>(rad) * rad;
    std::int32_t up = i + 1;
    std::int32_t down = i - 1;
    for (std::int32_t q = 0; up < high || down > low; ++q) {
        const double a = alpha * (radSquared - static_cast<double>(q) * q) / radSquared;
        if (up < high) AlterSingle(a, up++, b, g, r);
        if (down > low) AlterSingle(a, down--, b, g, r);
    }
}

void NeuQuant::Unbias() {
    for (std::int32_t i = 0; i < kNetSize; ++i) {
        for (std::int32_t c = 0; c < 3; ++c) {
            // Adding 0.5 before the cast rounds to nearest, so 127.6 becomes 128. BuildIndex
            // relies on the 0 to 255 range when it uses green as an index.
            m_colours[i][c] = std::clamp(static_cast<std::int32_t>(0.5 + m_network[i][c]), 0, 255);
        }
        m_colours[i][3] = i;
    }
}

// A selection sort by green that fills the index as each position becomes final. A green that
// occurs maps to the middle of its run, and one that does not maps to the next larger entry. With
// greens 0, 0, 0, 5, green 0 maps to position 1 and greens 1 to 4 to position 3.
void NeuQuant::BuildIndex() {
    std::int32_t previousGreen = 0;
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < kNetSize; ++i) {
        std::int32_t smallest = i;
        for (std::int32_t j = i + 1; j < kNetSize; ++j) {
            if (m_colours[j][1] < m_colours[smallest][1]) smallest = j;
        }
        if (smallest != i) std::swap(m_colours[i], m_colours[smallest]);
        const std::int32_t green = m_colours[i][1];
        if (green != previousGreen) {
            m_greenIndex[previousGreen] = (start + i) >> 1;
            for (std::int32_t j = previousGreen + 1; j < green; ++j)
                m_greenIndex[j] = i;
            previousGreen = green;
            start = i;
        }
    }
    m_greenIndex[previousGreen] = (start + kLastPosition) >> 1;
    for (std::int32_t j = previousGreen + 1; j < 256; ++j)
        m_greenIndex[j] = kLastPosition;
}

std::int32_t NeuQuant::Search(std::int32_t blue, std::int32_t green, std::int32_t red) const {
    // Above the largest possible distance, 3 x 255 = 765, so the first entry considered is always
    // taken.
    std::int32_t bestDistance = 1000;
    std::int32_t best = -1;
    std::int32_t up = m_greenIndex[green & 0xFF];
    std::int32_t down = up - 1;
    const auto consider = [&](std::int32_t position, std::int32_t greenDistance) {
        const std::int32_t* c = m_colours[position];
        const std::int32_t distance = greenDistance + std::abs(c[0] - blue) + std::abs(c[2] - red);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = position;
        }
    };
    while (up < kNetSize || down >= 0) {
        if (up < kNetSize) {
            const std::int32_t greenDistance = m_colours[up][1] - green;
            // Entries are sorted by green, so once the green difference alone reaches the best
            // distance, nothing further this way can win.
            if (greenDistance >= bestDistance) {
                up = kNetSize;
            } else {
                // The difference is negative when the green exceeds every entry, because the index
                // then starts at the last position.
                consider(up, std::abs(greenDistance));
                ++up;
            }
        }
        if (down >= 0) {
            const std::int32_t greenDistance = green - m_colours[down][1];
            if (greenDistance >= bestDistance) {
                down = -1;
            } else {
                consider(down, std::abs(greenDistance));
                --down;
            }
        }
    }
    return best;
}

} // namespace vornak
