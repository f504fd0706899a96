// Gives the test programs' precompiled header a target of its own.
int main() { return 0; }
