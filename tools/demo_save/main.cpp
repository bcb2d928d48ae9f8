// quartermaster-demo-save: UNFINISHED until the demo save lands.
int main() { return 1; }
