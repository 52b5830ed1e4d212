#include "BenchRegistry.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "members/MemberForms.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>

// The member registry and the member lookup, the real forms on a seeded register of 100,000 members in 200
// congregations. Not a test: it prints a table.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sacrium benchmarks: the member registry and the member lookup."));
    bench::BenchSetup::addOptions(parser, 200);
    parser.process(app);

    QTextStream out(stdout);
    ui::ScriptedDialogs dialogs; // a message box would wait for a click nobody gives
    ui::setDialogs(&dialogs);
    return bench::runFigures(out, [&](bench::BenchReport& report) {
        bench::BenchSetup setup(parser, out);
        members::registerMemberForms();
        bench::BenchRegistry registry(setup.db(), setup.raw(), setup.repeats(), report);
        if (setup.wanted(1))
            registry.opening();
        if (setup.wanted(2))
            registry.switching();
        if (setup.wanted(3))
            registry.nameSearch();
        if (setup.wanted(4))
            registry.lookupSearch();
        if (setup.wanted(5))
            registry.save();
        if (setup.wanted(6))
            registry.lookupAllChurches();
        if (!dialogs.transcript().isEmpty())
            report.note(QStringLiteral("messages shown: %1").arg(dialogs.texts().join(QStringLiteral(" | "))));
    });
}
