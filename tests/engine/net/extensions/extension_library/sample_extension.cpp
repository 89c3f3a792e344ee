// A small library of external functions for the external_define/external_call tests.
#include <cstring>
#include <string>

extern "C" {

__attribute__((visibility("default"))) double sample_add(double a, double b) {
    return a + b;
}

__attribute__((visibility("default"))) double sample_sum16(double a, double b, double c, double d, double e,
                                                           double f, double g, double h, double i, double j,
                                                           double k, double l, double m, double n, double o,
                                                           double p) {
    return a + b + c + d + e + f + g + h + i + j + k + l + m + n + o + p;
}

__attribute__((visibility("default"))) double sample_length_times(const char* text, double factor) {
    return static_cast<double>(std::strlen(text)) * factor;
}

__attribute__((visibility("default"))) const char* sample_greet(const char* name) {
    static std::string greeting;
    greeting = std::string("hello ") + name;
    return greeting.c_str();
}
}

// The engine's callbacks, as a library receives them through its "RegisterCallbacks" entry.
namespace {
using PostEvent = void (*)(int, int);
using CreateMap = int (*)(int, ...);
using SetReal = void (*)(int, const char*, double);
using SetString = void (*)(int, const char*, const char*);
PostEvent g_post = nullptr;
CreateMap g_createMap = nullptr;
SetReal g_setReal = nullptr;
SetString g_setString = nullptr;
int g_registrations = 0;
} // namespace

extern "C" {

__attribute__((visibility("default"))) void sample_RegisterCallbacks(void* post, void* createMap,
                                                                     void* setReal, void* setString) {
    g_post = reinterpret_cast<PostEvent>(post);
    g_createMap = reinterpret_cast<CreateMap>(createMap);
    g_setReal = reinterpret_cast<SetReal>(setReal);
    g_setString = reinterpret_cast<SetString>(setString);
    ++g_registrations;
}

__attribute__((visibility("default"))) double sample_registrations() {
    return g_registrations;
}

/// Posts a social event (70) with a map made through the callbacks; answers the map.
__attribute__((visibility("default"))) double sample_post(double value) {
    const int map = g_createMap(2, "kind", 0.0, "sample", "first", 1.0, static_cast<const char*>(nullptr));
    g_setReal(map, "value", value);
    g_setString(map, "note", "hi");
    g_post(map, 70);
    return map;
}

__attribute__((visibility("default"))) const char* sample_null_text() {
    return nullptr;
}
}
