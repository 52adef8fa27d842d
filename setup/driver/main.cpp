// tarvos_driven: the program with its test driver, for the end-to-end tests and the demo's walk-through.
#include "setup/driver/testdriver.h"
#include "setup/tarvosprogram.h"

int main(int argc, char **argv)
{
    return runTarvos(argc, argv, [] { return std::make_unique<TestDriver>(); });
}
