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
