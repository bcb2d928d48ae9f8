// quartermaster-replay: UNFINISHED until the runner lands.
int main() { return 3; }
