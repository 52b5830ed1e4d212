#pragma once

#include "datastore/BirthdayPerson.h"

#include <QList>

#include <functional>

class QWidget;
namespace db {
class Database;
}

namespace reports {

// The birthday screen hands its current list to the birthday letters, which live in a subsystem above this one;
// that subsystem installs the opener when its forms are registered. No opener: the letters are not available.
using BirthdayLettersOpener =
    std::function<void(db::Database& db, const QList<datastore::BirthdayPerson>& people, QWidget* parent)>;

void setBirthdayLettersOpener(BirthdayLettersOpener opener);
const BirthdayLettersOpener& birthdayLettersOpener();

} // namespace reports
