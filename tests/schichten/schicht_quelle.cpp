// A source of one layer that names the header KOPF: the layer's include
// root decides whether it compiles.
#include KOPF

int main() { return 0; }
