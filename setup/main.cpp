// Tarvos, the set-up program ("Einrichten").
#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::fputs("Tarvos: der Einrichtungs-Assistent ist noch nicht gebaut.\n", stderr);
    return 0;
}
