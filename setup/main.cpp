// Tarvos, the set-up program ("Einrichten").
#include "setup/tarvosprogram.h"

int main(int argc, char **argv)
{
    return runTarvos(argc, argv);
}
