/*
 * Matches the process arguments against a table of options and keeps their texts by option name,
 * for callers to read back as strings or as range-checked numbers. Parse fills the map that Value,
 * Values and the typed reads share, so it has to run first. Numbers are checked only when Int or
 * Float asks for them. Parse, Int and Float report through one error string, which holds the
 * latest failure and is not cleared by a later success.
 */
#include "apps/common/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

CommandLine::CommandLine(std::string program, std::vector<OptionSpec> specs)
    : _program(std::move(program)), _specs(std::move(specs)) {}

const OptionSpec* CommandLine::Find(const std::string& name) const {
    for (const auto& s : _specs) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only an argument starting with "--" is split, and at its first '=': "--log=a=b" gives
        // "--log" and "a=b". Anything else stays whole, so the error shows it as typed.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* option = Find(arg);
        if (option == nullptr) {
            _error =
                arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
            return false;
        }
        if (option->valueName.empty()) {
            if (inlineValue) {
                _error = "option '" + arg + "' takes no value";
                return false;
            }
            // The empty text is what makes Has find a switch.
            _values[arg].push_back("");
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                _error = "option '" + arg + "' needs a value (" + option->valueName + ")";
                return false;
            }
            // The next argument is taken as it is, even with a leading dash, so "--frames -5" gets
            // as far as the range check in Int.
            value = argv[++i];
        }
        _values[arg].push_back(value);
    }
    return true;
}

std::string CommandLine::Usage() const {
    std::string out = "usage: " + _program + " [options]\n\noptions:\n";
    for (const auto& s : _specs) {
        std::string left = "  " + s.name + (s.valueName.empty() ? "" : " " + s.valueName);
        // Help texts line up at column 28: "  --frames N" has 12 characters and gets 16 spaces. A
        // longer left part keeps a gap of two.
        if (left.size() < 28) {
            left.append(28 - left.size(), ' ');
        } else {
            left += "  ";
        }
        out += left + s.help + "\n";
    }
    return out;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) {
        return std::nullopt;
    }
    // An entry is created only together with its first value, so back() has an element.
    return it->second.back();
}

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? std::vector<std::string>{} : it->second;
}

bool CommandLine::Int(const std::string& name, long long min, long long max, long long& out) {
    auto v = Value(name);
    // An absent option counts as success and leaves `out` alone, so the caller's initial value is
    // the default.
    if (!v) {
        return true;
    }
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(v->c_str(), &end, 10);
    // Empty text needs its own test, since strtoll then leaves `end` on the terminator, just as
    // after a full parse. "12x" stops at the 'x' and fails.
    if (v->empty() || *end != '\0' || errno == ERANGE) {
        _error = "'" + *v + "' is not a whole number for " + name;
        return false;
    }
    if (parsed < min || parsed > max) {
        _error =
            name + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ", not " + *v;
        return false;
    }
    out = parsed;
    return true;
}

bool CommandLine::Float(const std::string& name, double min, double max, double& out) {
    auto v = Value(name);
    if (!v) {
        return true;
    }
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(v->c_str(), &end);
    // strtod also accepts "nan" and "inf". NaN would slip through the range test below, where both
    // comparisons are false for it.
    if (v->empty() || *end != '\0' || errno == ERANGE || !std::isfinite(parsed)) {
        _error = "'" + *v + "' is not a number for " + name;
        return false;
    }
    if (parsed < min || parsed > max) {
        _error =
            name + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ", not " + *v;
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace app
