// quartermaster: the editor in a real window.
#include "shell/shell.hpp"

int main() { shell::startProgram(); }
