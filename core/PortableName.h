#pragma once
// Names that every file system takes, in the one form of each letter: what the 2010 rules leave
// alone (a user level, today's services' photo names) is held to the characters FAT, exFAT and
// Windows shares refuse, and text from today's pages is brought to Unicode NFC so that "é" written
// as e and an accent and "é" written as one character name the same file.
#include "core/CString.h"

#include <string>
#include <string_view>

// The name without \ / : * ? " < > |, control characters, and the dots and spaces at its end.
// Letters of every script and emoji stay.
CString WithoutRefusedCharacters(const CString& name);

// UTF-8 in NFC (composed); malformed input comes back as it was.
std::string Nfc(std::string_view utf8);
