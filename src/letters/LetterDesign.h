#pragma once

#include "platform/report/ReportDef.h"

#include <QString>
#include <QVector>

namespace letters {

// The three letters a congregation issues for one member, one page each, each kept in its own history table.
enum class LetterKind { Change, Recommendation, SectorTransfer };

// The letter's boxes a check or the history row reads.
enum class LetterInput { DestinationCity, Place, Destination, Sector, DestinationSector };

struct LetterCheck {
    LetterInput input;
    QString message;
};

struct CaptionedField {
    QString field;
    QString caption; // empty: the field's own name
};

// What tells the three letters apart; everything else is one design.
struct LetterDesign {
    LetterKind kind;
    QString formClass;
    QString caption;
    QString issueTab;
    QString historyTab;
    QString historyTable;
    QString historyKey;
    QString topField; // the print position in TbConFig
    QString leftField;
    bool membersOnly;     // Membro = 1, not every kind of person on the register
    bool hasObservations; // a notes box on the letter and in the history
    QVector<CaptionedField> memberData;
    QVector<LetterInput> inputs; // the boxes and sector lists, in screen order
    report::PositionedDoc::Mode initialMode;
    QVector<LetterCheck> previewChecks;
    QVector<LetterCheck> saveChecks;
    QVector<CaptionedField> historyColumns;

    static const LetterDesign& of(LetterKind kind);
};

// The caption of a box or sector list on the screen.
QString inputCaption(LetterInput input, LetterKind kind);

} // namespace letters
