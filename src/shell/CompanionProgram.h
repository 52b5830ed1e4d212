#pragma once

#include <QString>

namespace shell {

// The programs the main program starts by name ("SacriumCreden", "SacriumCerBat").
class CompanionProgram {
public:
    // Beside the main program first, then in a sibling build folder named after the program, then on the search
    // path; the bare name when none has it, so the start fails the way the system reports it.
    static QString locate(const QString& programName);
    // Starts it with the launch token as its only argument, without waiting; "Erro ao executar o programa." when
    // it cannot start.
    static bool start(const QString& programName);
};

} // namespace shell
