#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/desktop/desktop_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

using vornak::testing::ProgramRun;

/// The format the program says it opened its audio device in.
struct DeviceFormat {
    int frequency = 0, channels = 0, bits = 0;
    bool isFloat = false;
};

bool ParseFormat(const std::string& output, DeviceFormat& format) {
    std::smatch match;
    static const std::regex line(
        "Audio output: ([0-9]+) Hz, ([0-9]+) channels, ([0-9]+)-bit (float|integer)\n");
    if (!std::regex_search(output, match, line)) return false;
    format = {std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), match[4] == "float"};
    return true;
}

/// The root mean square of the recorded samples, full scale 1.
double Rms(const std::vector<char>& bytes, const DeviceFormat& format) {
    const size_t size = static_cast<size_t>(format.bits / 8);
    const size_t count = bytes.size() / size;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        double sample = 0;
        if (format.isFloat) {
            float value = 0;
            std::memcpy(&value, &bytes[i * size], sizeof value);
            sample = value;
        } else {
            int16_t value = 0;
            std::memcpy(&value, &bytes[i * size], sizeof value);
            sample = value / 32768.0;
        }
        sum += sample * sample;
    }
    return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

/// The program plays through SDL's disk audio driver, which writes every sample the device is
/// given to a file in the device's format, at the device's pace.
class AudioDeviceRunTest : public DesktopRunTest {};

TEST_F(AudioDeviceRunTest, TheMainMenusMusicAndAMenuSoundReachTheDevice) {
    const std::string recording = (SaveRoot() / "played.raw").string();
    // Down held at the menu moves its selection, with the menu's sound.
    const std::string script = Script("menu.txt", "when obj_SplashScreen.current_splash = 2 tap vk_enter\n"
                                                  "when obj_pause_menu.visible = 1\n"
                                                  "+30 down vk_down\n"
                                                  "+34 up vk_down\n");
    // Paced, so that the device plays the menu for about a second of real time.
    std::unique_ptr<ProgramRun> run =
        Start({"--null-gpu", "--frames", "200", "--input-script", script, "--watch", "obj_pause_menu.visible",
               "--watch", "obj_pause_menu.selected_button"},
              {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording});
    ASSERT_TRUE(run->Started());
    ASSERT_EQ(run->WaitForExit(), 0) << run->Output();
    ASSERT_TRUE(WatchedHolds(Watched(run->Output(), "obj_pause_menu.selected_button"), "1")) << run->Output();

    DeviceFormat format;
    ASSERT_TRUE(ParseFormat(run->Output(), format)) << run->Output();
    EXPECT_EQ(format.channels, 2);
    EXPECT_GT(format.frequency, 0);
    std::ifstream file(recording, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t frameBytes = static_cast<size_t>(format.channels * format.bits / 8);
    ASSERT_GT(bytes.size(), frameBytes * static_cast<size_t>(format.frequency) / 2)
        << "the device played at its own rate for the run's seconds";
    EXPECT_EQ(bytes.size() % frameBytes, 0u);
    EXPECT_GT(Rms(bytes, format), 0.001) << "the menu's music and sound, not silence";
}

} // namespace
} // namespace vornak::game::testing
