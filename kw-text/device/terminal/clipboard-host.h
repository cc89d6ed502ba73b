// The host system's clipboard as the toolkit's clipboard reaches it: an interface that
// tests replace, and the terminal's own, which sends text out with OSC 52.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class HostClipboard {
public:
    virtual ~HostClipboard() = default;

    // Whether the host clipboard can be reached now.
    virtual bool IsAvailable() = 0;
    virtual void Empty() = 0;
    // Text in the program's code page (line feeds between lines); false when the host
    // did not take it.
    virtual bool SetText(std::string_view szText) = 0;
    // The host's text in the program's code page; empty when there is none or it
    // cannot be read.
    virtual std::optional<std::string> QueryText() = 0;
};

// The host clipboard in use: the terminal's until another is installed.
HostClipboard &ClipHost();
// Installs a host clipboard (null: back to the terminal's); returns the previous one
// (null for the terminal's).
HostClipboard *ClipSetHost(HostClipboard *phost);

// Text longer than this (in the code page) is not sent to the terminal: terminals cut
// or drop such long OSC 52 strings.
inline constexpr size_t kOsc52MaxText = 256 * 1024;

// The OSC 52 sequence that puts the text on the terminal's clipboard and its primary
// selection: the code page's glyphs as UTF-8 (tab, line feed and carriage return kept
// as themselves), in base64. Terminals keep Shift+Ins for pasting their primary
// selection; holding the copy there, it pastes what was copied, as Shift+Ins should.
std::string Osc52Sequence(std::string_view szText);

// The terminal's clipboard: writing through OSC 52 on the program's terminal (inside
// tmux the text becomes a tmux buffer where tmux's set-clipboard allows it). Terminals
// do not let a program read their clipboard without asking the user, so nothing is read,
// and emptying leaves the terminal's clipboard as it is until new text replaces it.
class TerminalClipboard final : public HostClipboard {
public:
    explicit TerminalClipboard(int (*pfnFd)() = nullptr);
    bool IsAvailable() override;
    void Empty() override {}
    bool SetText(std::string_view szText) override;
    std::optional<std::string> QueryText() override { return std::nullopt; }

private:
    int (*pfnFd_)();
};
