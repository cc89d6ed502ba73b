// The help compiler: help source text in, a help file out.
//
// The source, line by line:
//   # ...                        a comment
//   @title TEXT                  the help file's title (shown in the window title)
//   @topic NAME [NAME...] : TEXT a new topic with its context strings and title; the
//                                first topic is the contents (topic 0)
//   @indent N                    the paragraphs after it are indented N columns
//   @pre ... @end                lines kept as they are: one paragraph each, not wrapped
//   (an empty line)              ends a paragraph; the next starts after an empty line
//   any other line               text of the current paragraph, wrapped at the window
// Inside text: {1 ...} {2 ...} {3 ...} show in run colours 1 to 3; [TEXT](TARGET)
// is a link to a context string of this file, to FILE!CONTEXT in another file, or to
// #N, a topic number; \ before any of {}[]\ takes it as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HcSource {
    std::string szName;  // for the messages
    std::string szText;
};

struct HcResult {
    std::vector<uint8_t> abFile;
    std::vector<std::string> aszErrors;  // "file:line: message"
    size_t cTopics = 0;
};

// fCompress: bodies are stored compressed when that makes them smaller.
HcResult HcCompile(const std::vector<HcSource> &aSources, bool fCompress = true);

// One topic body from its title and paragraphs already coded, for tests and benchmarks:
// the header (length, a spare byte, the title) and the paragraphs after it.
std::vector<uint8_t> HcTopicBody(const std::string &szTitle, const std::vector<uint8_t> &abParagraphs);
