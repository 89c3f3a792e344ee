/*
 * Answers console queries from data a test fills in. ShowAccountPicker only hands out and records
 * an id; the answer comes when the test calls AnswerPicker, which runs the sink at once on the
 * caller's thread.
 */
#include "platform/console/fake/fake_console.h"

namespace vornak::console {

void FakeConsole::AnswerPicker(int32_t request, std::optional<UserId> user) {
    // The id is not compared with pickersOpened, so unknown or repeated requests can be answered
    // too. Without a sink the answer is dropped.
    if (m_sink) m_sink({request, user});
}

void FakeConsole::SetSignedIn(UserId user, bool signedIn) {
    for (User& u : users) {
        if (u.id == user) u.signedIn = signedIn;
    }
}

const FakeConsole::User* FakeConsole::Find(UserId id) const {
    for (const User& u : users) {
        if (u.id == id) return &u;
    }
    return nullptr;
}

std::optional<UserId> FakeConsole::UserAt(int32_t index) {
    if (index < 0 || index >= UserCount()) return std::nullopt;
    return users[static_cast<size_t>(index)].id;
}

bool FakeConsole::IsSignedIn(UserId user) {
    const User* u = Find(user);
    return u != nullptr && u->signedIn;
}

std::string FakeConsole::DisplayName(UserId user) {
    const User* u = Find(user);
    return u != nullptr ? u->name : std::string();
}

std::optional<UserId> FakeConsole::UserForPad(int32_t pad) {
    const auto found = padUsers.find(pad);
    if (found == padUsers.end()) return std::nullopt;
    return found->second;
}

int32_t FakeConsole::ShowAccountPicker() {
    // Ids count up from 1: the first call records and returns 1, the next 2.
    pickersOpened.push_back(m_nextRequest);
    return m_nextRequest++;
}

} // namespace vornak::console
