#pragma once

#include "platform/db/DataSet.h"
#include "platform/report/Listing.h"
#include "platform/ui/DbGrid.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace reports {

// How one member listing differs from the others; the window and the report are the same for all of them.
struct ListingVariant {
    QString formClass;
    QString windowTitle;
    bool congregationCheckedFirst = false;
    QString kindMessage;         // no kind chosen
    QString congregationMessage; // no congregation chosen
    QStringList order;
    QString title; // the report's
    QVector<report::ListingColumn> columns;
    QVector<ui::DbGrid::Column> grid;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool preselectCongregation = true;
    bool previewAtStart = false; // shows a report without members before any search
    bool recordCards = false;    // one card per member instead of the columns
};

// TFRNome, TFRRegistro, TFREndereco, TFPrintNossoNr, TFRDatas and TFRFixas.
const QVector<ListingVariant>& listingVariants();
const ListingVariant* listingVariant(const QString& formClass);

} // namespace reports
