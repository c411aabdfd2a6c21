#include "options.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/safe_text.h"
#include "cli.h"
#include "app/words.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zumlo::cli {

namespace {

constexpr std::size_t kHelpWidth = 90;   // as wide as the hand-wrapped paragraphs
constexpr std::size_t kHelpColumn = 24;  // where the options' explanations begin

// The reader's own -h, --help, listed last in every help.
const Option kHelpOption{{"-h", "--help"}, "", "show this text", nullptr};

const Option* Find(const CommandLine& line, std::string_view name) {
  for (const Option& option : line.options)
    for (const std::string& spelling : option.names)
      if (spelling == name) return &option;
  return nullptr;
}

// "-o, --output OUT.png"
std::string Spellings(const Option& option) {
  std::string text;
  for (const std::string& name : option.names) text += (text.empty() ? "" : ", ") + name;
  if (!option.value.empty()) text += " " + option.value;
  return text;
}

// Appends `paragraph` wrapped at word ends to kHelpWidth, every line but the first indented to
// `indent`; the first continues a line already `used` characters long. A '\n' breaks the line.
void Wrap(std::string& out, std::string_view paragraph, std::size_t indent, std::size_t used) {
  std::size_t column = used;
  bool lineStart = true;
  auto newLine = [&] {
    out += '\n';
    out.append(indent, ' ');
    column = indent;
    lineStart = true;
  };
  while (!paragraph.empty()) {
    if (paragraph.front() == '\n') {
      paragraph.remove_prefix(1);
      newLine();
      continue;
    }
    if (paragraph.front() == ' ') {
      paragraph.remove_prefix(1);
      continue;
    }
    const std::size_t end = std::min(paragraph.find_first_of(" \n"), paragraph.size());
    const std::string_view word = paragraph.substr(0, end);
    paragraph.remove_prefix(end);
    const std::size_t width = word.size() + (lineStart ? 0 : 1);
    if (!lineStart && column + width > kHelpWidth) newLine();
    if (!lineStart) out += ' ';
    out += word;
    column += word.size() + (lineStart ? 0 : 1);
    lineStart = false;
  }
  out += '\n';
}

void AppendOption(std::string& out, const Option& option) {
  std::string head = "  " + Spellings(option);
  if (head.size() + 2 > kHelpColumn) {
    out += head + '\n';
    head.clear();
  }
  head.resize(kHelpColumn, ' ');
  out += head;
  Wrap(out, option.help, kHelpColumn, kHelpColumn);
}

OptionReader NumberReader(std::string name, std::string wanted, bool zero,
                          std::function<void(std::uint32_t)> store) {
  return [name = std::move(name), wanted = std::move(wanted), zero,
          store = std::move(store)](const std::string& value) -> std::optional<std::string> {
    const std::optional<std::uint32_t> n = ParseUInt32(value);
    if (!n || (*n == 0 && !zero)) return name + " needs " + wanted + ", not '" + value + "'";
    store(*n);
    return std::nullopt;
  };
}

// True when `name` names something in the file system (a link too, even one leading nowhere).
bool NamesAFile(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(
      std::filesystem::path(std::u8string(name.begin(), name.end())), ec));
}

}  // namespace

int RefuseUsage(std::string_view command, std::string_view message, std::ostream& err) {
  err << "zumlo-cli " << command << ": " << message << "\nRun 'zumlo-cli " << command
      << " --help' for the options.\n";
  return kExitUsage;
}

CommandLineRead ReadCommandLine(const CommandLine& line, const std::vector<std::string>& args,
                                std::ostream& err) {
  auto refuse = [&](const std::string& message) {
    RefuseUsage(line.command, message, err);
    return CommandLineRead::Refused;
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    const bool looksLikeOption = !optionsEnded && arg.starts_with("-") && arg != "-";
    if (looksLikeOption && line.filesMayLookLikeOptions && NamesAFile(arg)) {
      const std::string shown = TerminalText(arg);
      return refuse("'" + shown + "' is the name of a file as well as an option; put the files " +
                    "after -- (zumlo-cli " + line.command + " ... -- " + shown + ") or write ./" +
                    shown);
    }
    if (looksLikeOption && (arg == "-h" || arg == "--help")) return CommandLineRead::Help;
    if (!looksLikeOption) {
      if (!line.positional) return refuse("unexpected argument '" + TerminalText(arg) + "'");
      if (auto refused = line.positional(arg)) return refuse(*refused);
      continue;
    }
    // --name=value for the long options.
    std::string name = arg;
    std::optional<std::string> joined;
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      name = arg.substr(0, equals);
      joined = arg.substr(equals + 1);
    }
    const Option* option = Find(line, name);
    if (!option) return refuse("unknown option '" + TerminalText(name) + "'");
    std::string value;
    if (option->value.empty()) {
      if (joined) return refuse("option '" + name + "' takes no value");
    } else if (joined) {
      value = *joined;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return refuse("option '" + name + "' needs a value (" + option->value + ")");
    }
    if (auto refused = option->read(value)) return refuse(*refused);
  }
  return CommandLineRead::Go;
}

std::string HelpText(const CommandLine& line) {
  std::string out = "Usage: zumlo-cli " + line.command + " " + line.synopsis + "\n\n";
  out += line.about;
  out += "\nOptions:\n";
  for (const Option& option : line.options) AppendOption(out, option);
  AppendOption(out, kHelpOption);
  if (!line.notes.empty()) out += "\n" + line.notes;
  return out;
}

Option FlagOption(std::string name, std::string help, bool& flag) {
  return {{std::move(name)}, "", std::move(help), [&flag](const std::string&) {
            flag = true;
            return std::optional<std::string>();
          }};
}

Option LineOption(std::vector<LineSource>& sources) {
  return {{"-e"},
          "LINE",
          "one line as typed into the input line; may be repeated",
          [&sources](const std::string& value) {
            sources.push_back({LineSource::Kind::Line, value});
            return std::optional<std::string>();
          }};
}

Option FileOption(std::vector<LineSource>& sources) {
  return {{"-f"},
          "FILE",
          "every line of FILE is one typed line (UTF-8 text; lines may end in CR LF, LF or CR; "
          "tabs count as blanks; a regular file: a pipe or a device is refused); may be "
          "repeated; all -f files together may hold at most 16 MiB "
          "and 1,000,000 lines\n-e and -f lines run in the order they are given.",
          [&sources](const std::string& value) {
            sources.push_back({LineSource::Kind::File, value});
            return std::optional<std::string>();
          }};
}

Option LangOption(std::optional<TLang>& lang) {
  return {{"--lang"},
          "sk|en",
          "the language of the keywords and messages: sk for Slovak (krok, opakuj ...), en for "
          "English (step, repeat ...), in any letter case. Default: as zumlo.ini sets it (the "
          "system-wide file, the user's, then the working directory's, later lines winning), "
          "otherwise English. zumlo.ini's colours are read as well.",
          [&lang](const std::string& value) -> std::optional<std::string> {
            const std::string code = LowerAscii(value);
            if (code == "sk")
              lang = TLang::LANG_SK;
            else if (code == "en")
              lang = TLang::LANG_EN;
            else
              return "--lang must be sk or en, not '" + value + "'";
            return std::nullopt;
          }};
}

Option TaskOption(std::optional<std::uint32_t>& task) {
  return {{"--task"},
          "N",
          "with a project: the task, counted from 1 (default 1); a number beyond the project's "
          "task list is refused",
          NumberReader("--task", "a task number from 1", false,
                       [&task](std::uint32_t n) { task = n; })};
}

Option SeedOption(std::optional<std::uint32_t>& seed) {
  return {{"--seed"},
          "N",
          "seed of the random generator, 0 to 4294967295, so that the random condition and the "
          "random colour give the same result every time (default: taken from the clock)",
          NumberReader("--seed", "a number from 0 to 4294967295", true,
                       [&seed](std::uint32_t n) { seed = n; })};
}

Option MaxStepsOption(std::uint64_t& maxSteps, std::string defaultHelp) {
  return {{"--max-steps"},
          "N",
          "end a run with an error after N statements (every statement counts, also each "
          "repetition of repeat and while); default: " +
              std::move(defaultHelp),
          [&maxSteps](const std::string& value) -> std::optional<std::string> {
            const std::optional<std::uint64_t> n = ParseUInt64(value);
            if (!n || *n == 0) return "--max-steps needs a positive number, not '" + value + "'";
            maxSteps = *n;
            return std::nullopt;
          }};
}

OptionReader ProjectArgument(std::optional<std::string>& project) {
  return [&project](const std::string& value) -> std::optional<std::string> {
    if (project) return "more than one project given: '" + value + "'";
    project = value;
    return std::nullopt;
  };
}

void AddRunLineOptions(CommandLine& line, RunOptions& options, std::string maxStepsDefault) {
  line.options.push_back(LineOption(options.sources));
  line.options.push_back(FileOption(options.sources));
  line.options.push_back(LangOption(options.lang));
  line.options.push_back(TaskOption(options.task));
  line.options.push_back(SeedOption(options.seed));
  line.options.push_back(MaxStepsOption(options.maxSteps, std::move(maxStepsDefault)));
  line.Positional("PROJECT.zpf", ProjectArgument(options.project));
}

std::filesystem::path PathFromUtf8(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

bool IsTerminal(StandardStream stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream == StandardStream::Input ? stdin : stderr)) != 0;
#else
  return isatty(stream == StandardStream::Input ? STDIN_FILENO : STDERR_FILENO) != 0;
#endif
}

}  // namespace zumlo::cli
