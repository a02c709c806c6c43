#pragma once
// One editor's session with the server over a pair of file descriptors
// (standard input and output): bytes are read as they come, framed into
// messages, parsed and handed to the server; what the server sends is framed
// and written back. Every message that arrived in one read is looked at
// before any is served, so a "$/cancelRequest" that came with its request
// cancels it.

#include "language_server.h"

namespace zentrik::lsp {

// Runs until "exit" or the end of the input; the exit status is the
// server's (1 when the input ended without "shutdown" and "exit").
int runSession(int inFd, int outFd, GameKnowledge game);

// The frame of one message as the server writes it.
std::string framed(const nlohmann::json& message);

}  // namespace zentrik::lsp
