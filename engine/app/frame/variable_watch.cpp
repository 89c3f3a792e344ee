/*
 * Holds the watched variables and, on each check, prints those whose text differs from the text
 * last printed.
 */
#include "engine/app/frame/variable_watch.h"

#include "engine/core/report/console.h"

namespace vornak {

bool VariableWatch::Add(std::string_view name, std::string& error) {
    Watch watch;
    if (!watch.variable.SetName(name)) {
        error = "--watch expects <object>.<variable>, not \"" + std::string(name) + "\"";
        return false;
    }
    m_watches.push_back(std::move(watch));
    return true;
}

void VariableWatch::Check() {
    for (Watch& watch : m_watches) {
        std::string now = watch.variable.Current();
        // The logged flag makes the first check print a line even when the value's text is empty
        // and so equal to the initial last text.
        if (watch.logged && now == watch.last) continue;
        ReleaseConsole().Output("watch %s = %s\n", watch.variable.Name().c_str(), now.c_str());
        watch.last = std::move(now);
        watch.logged = true;
    }
}

VariableWatch& Runner_VariableWatch() {
    static VariableWatch watches;
    return watches;
}

} // namespace vornak
