#pragma once

#include <QComboBox>

namespace db {
class Database;
}

namespace forms {

// The member-kind chooser of the listings, labels and birthday postings: the kinds of TbMemb by name, bound to no
// field. It starts empty; a kind counts as chosen only once the secretary picks one (or a screen sets it).
class KindChooser : public QComboBox {
    Q_OBJECT
public:
    KindChooser(db::Database& db, QWidget* parent = nullptr);

    int code() const; // CdMem of the kind shown; 0 for none
    QString kindName() const;
    void setCode(int code);
    void clearChoice();

Q_SIGNALS:
    void chosen(int code);
};

} // namespace forms
