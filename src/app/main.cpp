/*
 * Runs the program with empty start steps, returning its exit status.
 */
#include "app/start.h"

int main(int argc, char* argv[]) { return velmora::RunProgram(argc, argv, {}); }
