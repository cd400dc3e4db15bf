// The window library's codes for what the shell receives: the mouse's buttons and their
// states, the special keys the shell binds, and the characters it delivers for Esc and for
// Ctrl with a letter. Recordings hold these codes as they come.
#ifndef WINDOW_CODES_H
#define WINDOW_CODES_H

constexpr int kMouseLeft = 0;
constexpr int kMouseRight = 2;
constexpr int kMouseDown = 0;
constexpr int kMouseUp = 1;

// Special keys.
constexpr int kKeyF1 = 1;
constexpr int kKeyLeft = 100;
constexpr int kKeyUp = 101;
constexpr int kKeyRight = 102;
constexpr int kKeyDown = 103;
constexpr int kKeyHome = 106;

// Tab, Ctrl+P, Ctrl+S and Esc.
constexpr unsigned char kKeyTab = 9;
constexpr unsigned char kKeyPicture = 16;
constexpr unsigned char kKeySave = 19;
constexpr unsigned char kKeyEscape = 27;

#endif
