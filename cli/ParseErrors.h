#pragma once
// The option parser's own words in the command line's language: its help labels, and a message for
// each way a command line can be wrong.
#include <CLI/CLI.hpp>

#include <string>

// The help's labels ("用法", "选项", … or the parser's own English) and the built-in flags'
// descriptions, in the language the program speaks, for app and its commands.
void SpeakLanguage(CLI::App& app);

// What is wrong with a command line, in a sentence (no program name, no newline).
std::string ParseErrorText(const CLI::ParseError& error);
