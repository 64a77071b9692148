#pragma once

// `regatta duel [--redis] [--seed N] [--fps N] [--speed N]`: a real-time regatta between two
// games in this process, on a stand-in backend of its own. Two players register and log in,
// the first challenges the second, the second accepts and invites the first in real time, the
// first accepts, and scripted pilots sail "Dove 2025" live against each other. Prints both
// timelines (countdown, gates, where each game sees the other's boat every 30 s), who finished
// first and the regatta's winner as the backend records it. --redis runs the chat and the
// real-time service on a redis-server of its own on a free loopback port (by default both use
// the in-process hub). argv[0] is the word "duel". Returns 0 when the regatta was decided, 1
// when it was not, 2 on a bad command line.
int RunDuelCommand(int argc, char** argv);
