// The replay runner's script: one command a line. UNFINISHED: the runner lands with its parser.
#pragma once
