#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// An error of the database engine (or of the layer's own checks), with the text shown to the user.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Rule,       // the layer's own check: a required field, a length, a row gone meanwhile
        Busy,       // another program holds the database
        Constraint, // a key or a required value refused by the engine
        Storage,    // disk full, input/output, a damaged file
        ReadOnly,   // no permission to write
        Misuse,     // a fault of the program: an unknown name, a statement out of place
    };

    explicit DbError(const QString& message, Kind kind = Kind::Rule, int engineCode = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind), m_engineCode(engineCode)
    {}
    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    int engineCode() const { return m_engineCode; } // the engine's own (extended) result code; 0 for the layer's

    // A name that the schema does not hold is the program's fault: it stops a debug build where it happens.
    [[noreturn]] static void unknownName(const QString& message);

private:
    QString m_message;
    Kind m_kind;
    int m_engineCode;
};

// Thrown by a hook to abandon the operation quietly (the caller has already told the user why). With
// `cancelRow`, a save abandoned this way also drops the pending row.
struct Abort {
    bool cancelRow = false;
};

} // namespace db
