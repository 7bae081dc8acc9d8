// Linked from one backend and the shared platform alone (every object of
// both): that it links at all is the check. Nothing runs.
int main() { return 0; }
