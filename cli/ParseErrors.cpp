/*
 * Adapts the CLI11 parser to the program's language. DisplayWidth estimates terminal columns, and
 * CColumnFormatter uses it to pad option names so descriptions line up even when names hold
 * Chinese text. SpeakLanguage installs one shared formatter on the app and each of its
 * subcommands, renaming labels, groups and value-type names. It walks options and subcommands that
 * already exist, so it takes effect on those added before the call. ParseErrorText picks a
 * sentence from the exception's class name and regexes over the parser's English message.
 */
#include "cli/ParseErrors.h"

#include "core/Tr.h"

#include <regex>

namespace {

// Columns a UTF-8 text takes on a terminal: Chinese characters two, the rest one.
size_t DisplayWidth(const std::string& text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Three- and four-byte characters count two columns, and two-byte ones count one. Example:
        // "选项" is 6 bytes and 4 columns.
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

// The parser's help with its columns lined up by what the terminal shows, not by bytes.
class CColumnFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* opt, bool is_positional) const override {
        const std::string name = "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
        const std::string desc = make_option_desc(opt);
        const size_t width = get_column_width();
        std::string out = name;
        // A name that fills the column pushes the description to the next line, indented by width.
        // Otherwise it is padded. Example: width 28 and a 10-column name give 18 spaces.
        if (DisplayWidth(name) >= width)
            out += "\n" + std::string(width, ' ');
        else
            out += std::string(width - DisplayWidth(name), ' ');
        // Each newline inside the description is followed by width spaces, so continuation lines
        // stay in the description column.
        for (char c : desc) {
            out += c;
            if (c == '\n')
                out += std::string(width, ' ');
        }
        return out + "\n";
    }
};

} // namespace

void SpeakLanguage(CLI::App& app) {
    auto formatter = std::make_shared<CColumnFormatter>();
    formatter->column_width(28);
    const std::string options = Tr("ParseErrors", "选项").Str();
    // Labels are replaced only for Chinese; other languages keep the parser's English labels.
    if (CurrentLanguage() == Language::Chinese) {
        formatter->label("Usage", "用法");
        formatter->label("OPTIONS", "选项");
        formatter->label("SUBCOMMAND", "子命令");
        formatter->label("SUBCOMMANDS", "子命令");
        formatter->label("Positionals", "参数");
        formatter->label("REQUIRED", "（必需）");
        formatter->label("Needs", "需要");
        formatter->label("Excludes", "不能和");
    }
    app.formatter(formatter);
    app.set_help_flag("-h,--help", Tr("ParseErrors", "显示这段说明后退出").Str());
    // Sets the group new options of app get by default. The loop at the end regroups the options
    // that already exist.
    app.option_defaults()->group(options);
    for (CLI::App* command : app.get_subcommands({})) {
        command->formatter(formatter);
        command->set_help_flag("-h,--help", Tr("ParseErrors", "显示这段说明后退出").Str());
        command->group(Tr("ParseErrors", "子命令").Str());
        for (CLI::Option* option : command->get_options()) {
            if (option->get_group() == "Options")
                option->group(options);
            // The value's kind by name: the parser's TEXT and INT are English.
            const std::string type = option->get_type_name();
            // rfind(prefix, 0) == 0 is a prefix test, so type names that begin with INT or TEXT
            // are renamed as well.
            if (type.rfind("INT", 0) == 0)
                option->type_name(Tr("ParseErrors", "数字").Str());
            else if (type.rfind("TEXT", 0) == 0)
                option->type_name(Tr("ParseErrors", "文字").Str());
        }
    }
    for (CLI::Option* option : app.get_options())
        if (option->get_group() == "Options")
            option->group(options);
}

namespace {

// The option a message of the parser begins with ("--jobs: …"), or "".
std::string LeadingName(const std::string& text) {
    // Example: "--jobs: Value x …" gives "--jobs". Text without a colon gives "".
    const size_t colon = text.find(':');
    return colon == std::string::npos ? std::string() : text.substr(0, colon);
}

} // namespace

std::string ParseErrorText(const CLI::ParseError& error) {
    const auto F = [](const CString& text, std::initializer_list<CString> values) { return Fill(text, values).Str(); };
    const std::string text = error.what();
    // get_name is the exception's class name, which selects the branch below.
    const std::string kind = error.get_name();
    std::smatch m;
    if (kind == "RequiredError") {
        if (text.find("subcommand") != std::string::npos)
            return Tr("ParseErrors", "缺少子命令：albums、photos 或 download").Str();
        if (std::regex_search(text, m, std::regex("^(.*) is required")))
            return F(Tr("ParseErrors", "缺少必需的参数 %1"), {m[1].str()});
        return Tr("ParseErrors", "缺少必需的参数").Str();
    }
    // This is tested before the other kinds, so any error whose message reports unexpected extra
    // arguments gets this sentence.
    if (std::regex_search(text, m, std::regex("not expected: (.*)$")))
        return F(Tr("ParseErrors", "多余的参数：%1"), {m[1].str()});
    if (kind == "ValidationError") {
        if (std::regex_search(text, m, std::regex("Value (\\S+) not in range (\\S+) to (\\S+)"))) {
            // A range error on a value that is not an integer is reported as "a number was
            // expected", the same as a conversion error.
            if (!std::regex_match(m[1].str(), std::regex("-?[0-9]+")))
                return F(Tr("ParseErrors", "%1 要的是数字，而不是“%2”"), {LeadingName(text), m[1].str()});
            return F(Tr("ParseErrors", "%1 的值 %2 不在 %3 到 %4 之间"), {LeadingName(text), m[1].str(), m[2].str(), m[3].str()});
        }
        return F(Tr("ParseErrors", "%1 的值无效"), {LeadingName(text)});
    }
    if (kind == "ConversionError") {
        // Example: "Could not convert: --jobs = abc" gives the option --jobs and the value abc.
        if (std::regex_search(text, m, std::regex("^Could not convert: (\\S+) = (.*)$")))
            return F(Tr("ParseErrors", "%1 要的是数字，而不是“%2”"), {m[1].str(), m[2].str()});
        return Tr("ParseErrors", "参数要的是数字").Str();
    }
    if (kind == "ArgumentMismatch") {
        // The first run of characters before any space or colon is taken as the option's name.
        if (std::regex_search(text, m, std::regex("^([^\\s:]+)")))
            return F(Tr("ParseErrors", "%1 后面缺少它的值"), {m[1].str()});
        return Tr("ParseErrors", "选项的值的个数不对").Str();
    }
    if (kind == "OptionNotFound")
        return F(Tr("ParseErrors", "没有这个选项：%1"), {text});
    // Any other error falls back to a generic sentence that carries the parser's raw message.
    return F(Tr("ParseErrors", "命令行有误（%1）"), {text});
}
