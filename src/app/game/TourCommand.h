#pragma once

// `regatta tour [--data DIR] [--keep-going]`: a scripted user goes through the menu screens
// headless against a stand-in backend it starts on loopback: registers, logs in, reads the
// profile texts, switches to Italian, logs out, signs in with the local Apple and Google
// providers and removes the account, pressing the controls with pointer events and typing
// into the inputs. It prints each screen and action. argv[0] is the word "tour". Returns 0 when
// every step gave what a person would see, 1 otherwise, 2 on a bad command line.
int RunTourCommand(int argc, char** argv);
