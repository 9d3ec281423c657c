// Holds the program's single-instance guard in a process of its own, so a test can stop or kill
// the first instance: prints the outcome of start(), then "raised" for every raise it answers.
#include "ui/desktop/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    tallyloom::SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    QObject::connect(&instance, &tallyloom::SingleInstance::raiseRequested, [] {
        std::puts("raised");
        std::fflush(stdout);
    });
    const bool first = instance.start() == tallyloom::SingleInstance::Outcome::first;
    std::puts(first ? "first" : "not first");
    std::fflush(stdout);
    return first ? QCoreApplication::exec() : 1;
}
