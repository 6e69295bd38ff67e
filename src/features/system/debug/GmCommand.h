#pragma once
// The GM console's commands. A command receives the whole typed line and, when the server answers a line whose
// first word is its own, that answer. A client command is registered under its first word (exact,
// case-sensitive) with its usage text. DefaultGmCommand sends a line to the server as it is and refills the
// player record from an answer that carries one; commands that go to the server derive from it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class SGmCommandResponse;
class User;

class GmCommand {
public:
    virtual ~GmCommand() = default;
    virtual void onGmCommand(const std::string& line) = 0;
    virtual void onServerResponse(const std::shared_ptr<SGmCommandResponse>& response) { (void)response; }
};

class GmClientCommand : public virtual GmCommand {
public:
    virtual std::string actionType() const = 0;
    virtual std::optional<std::string> actionTips() const = 0;
};

class DefaultGmCommand : public virtual GmCommand {
public:
    void onGmCommand(const std::string& line) override;
    void onServerResponse(const std::shared_ptr<SGmCommandResponse>& response) override;

    // The words of a line, split at every single blank (two blanks make an empty word).
    static std::vector<std::string> words(const std::string& line);
    // Word i as a whole number: its decimal value with any fraction cut, 0 when missing or not a number.
    static int32_t number(const std::vector<std::string>& w, size_t i);
    // Word i as a flag: yes whenever it is present and not empty, whatever it says.
    static bool flag(const std::vector<std::string>& w, size_t i) { return i < w.size() && !w[i].empty(); }
    // Word i as text; none when missing.
    static std::optional<std::string> word(const std::vector<std::string>& w, size_t i) {
        return i < w.size() ? std::optional<std::string>(w[i]) : std::nullopt;
    }

protected:
    static std::shared_ptr<User> user();
};

}  // namespace vt
