#pragma once

#include <cstdint>
#include <vector>

/// The NeuQuant neural-net colour quantiser (Dekker's algorithm in its floating-point form):
/// learns a 256-colour palette from a sample of the pixels, with three reserved colours (black,
/// white and the background taken from the first sample), and maps each colour to its nearest
/// palette entry. Pixels are 32-bit words with red in the low byte, green next, blue third.
namespace vornak {

class NeuQuant {
  public:
    static constexpr std::int32_t kNetSize = 256;
    /// Fewer pixels than this cannot be learned from ("Gif too small").
    static constexpr std::int32_t kMinPixels = 503;

    /// `sampleFactor` 1 (every pixel) to 30; anything else is the runtime error
    /// "Sample must be 1..30" and the factor 10 is used.
    explicit NeuQuant(std::int32_t sampleFactor);

    /// Keeps a copy of the pixels and sets the network up; false (after the runtime error
    /// "Gif too small") when there are too few to learn from.
    bool SetPixels(const std::uint32_t* pixels, std::int32_t count);
    /// Learns, unbiases and builds the green index. Requires SetPixels to have succeeded.
    void Quantise();
    /// The palette position nearest to the colour.
    std::int32_t Search(std::int32_t blue, std::int32_t green, std::int32_t red) const;

    /// Palette entry `position` after Quantise: blue, green, red.
    std::int32_t Blue(std::int32_t position) const { return m_colours[position][0]; }
    std::int32_t Green(std::int32_t position) const { return m_colours[position][1]; }
    std::int32_t Red(std::int32_t position) const { return m_colours[position][2]; }

  private:
    void Learn();
    std::int32_t Contest(double b, double g, double r);
    void AlterSingle(double alpha, std::int32_t i, double b, double g, double r);
    void AlterNeighbours(double alpha, std::int32_t rad, std::int32_t i, double b, double g, double r);
    void Unbias();
    void BuildIndex();

    std::int32_t m_sampleFactor;
    std::vector<std::uint32_t> m_pixels;
    double m_network[kNetSize][3] = {};
    double m_frequency[kNetSize] = {};
    double m_bias[kNetSize] = {};
    /// After unbiasing: blue, green, red and the neuron number, sorted by green.
    std::int32_t m_colours[kNetSize][4] = {};
    std::int32_t m_greenIndex[256] = {};
};

} // namespace vornak
