#pragma once
// A small command-line parser shared by fendrel and fendrel-sim: long options only, each either a
// switch or taking one value. A wrong flag is reported with a message that names it.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct OptionSpec {
    std::string name;       // "--frames"
    std::string valueName;  // "N"; empty for a switch
    std::string help;
};

class CommandLine {
public:
    CommandLine(std::string program, std::vector<OptionSpec> specs);

    // False with Error() set on an unknown option, a missing value or a stray argument.
    bool Parse(int argc, const char* const* argv);
    const std::string& Error() const { return _error; }
    std::string Usage() const;

    bool Has(const std::string& name) const { return _values.count(name) > 0; }
    // The option's value; given more than once, the last one.
    std::optional<std::string> Value(const std::string& name) const;
    // Every value of an option that may be given more than once, in command-line order.
    std::vector<std::string> Values(const std::string& name) const;
    // Typed reads; false with Error() set when the text is not a valid number in range.
    bool Int(const std::string& name, long long min, long long max, long long& out);
    bool Float(const std::string& name, double min, double max, double& out);

private:
    const OptionSpec* Find(const std::string& name) const;
    std::string _program;
    std::vector<OptionSpec> _specs;
    std::map<std::string, std::vector<std::string>> _values;
    std::string _error;
};

}  // namespace app
