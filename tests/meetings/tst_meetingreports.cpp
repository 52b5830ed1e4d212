#include <QtTest>
class TestMeetingReports : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestMeetingReports)
#include "tst_meetingreports.moc"
