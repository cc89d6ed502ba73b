// The command line's options: finding them, and reading the video mode and font values.
#pragma once

#include <cstdint>
#include <optional>

#include "kw-text/device/display/colour-maps.h"
#include "kw-text/support/kw-types.h"

// The first argument (1 .. argc-1) that is an option ("-" or "/") for chOption and,
// unless chSub is 0, its sub-letter, both compared upper-cased; the result points at
// the option's value (the text after the letters). Later repetitions are ignored.
const char *ScanOption(int argc, char *const *argv, char chOption, char chSub);
// The same over the saved command line.
const char *ScanOption(char chOption, char chSub);

// Reads the /VM value: decimal, or hexadecimal with a trailing "h"; the first character
// must be a decimal digit. On failure usVideoMode becomes 0.
BOOL ParseVideoMode(const char *pszValue, uint16_t *pusMode);

// The /VF font table: "8x8", "8x14", "8x16" (exact match); 0 for any other value.
uint16_t FontHeightFromName(const char *pszName);

// The colour map that /OG and /OW ask for (/OG wins).
ColourMap ColourMapFromOptions();

// /!K and /!M: only the first "/!" argument counts, and only its third character.
struct DeviceOptions {
    bool fNoKeyboardHooks = false;
    bool fNoMouseHandler = false;
};
DeviceOptions DeviceOptionsFromCommandLine();

// How the command line's arguments are read: "-" always starts an option; "/" starts
// one only when the argument has no further "/" and names no existing file (so an
// absolute path is a file); "--" ends the options, and every argument after it is a
// file. The index of that "--", or argc when there is none.
int OptionsEnd(int argc, char *const *argv);
// TRUE when argument i (1 .. argc-1) is an option rather than a file name; "--" itself
// is neither.
bool IsOptionArgument(int argc, char *const *argv, int i);
