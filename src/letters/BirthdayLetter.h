#pragma once

#include "datastore/BirthdayPerson.h"
#include "datastore/ChurchHeader.h"
#include "platform/report/ReportDef.h"

#include <QList>

namespace letters {

// The birthday letters: one page per person of the birthday list, in its order, each with the person's birthday,
// the salutation for the person's sex, the name and the template's message.
class BirthdayLetter {
public:
    struct Template {
        QString saudF, saudM, text;
        report::ReportFont salutationFont, messageFont;
        report::Align align = report::Align::Left; // the message's
    };

    // "F" takes the women's salutation, "M" the men's; anyone else is greeted by name alone.
    static QString salutation(const Template& letter, const QString& sex);
    static report::RenderedDocument document(const datastore::ChurchInfo& church, const Template& letter,
                                             const QList<datastore::BirthdayPerson>& people,
                                             const QDateTime& printedAt);
};

} // namespace letters
