#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// An error of the database engine (or of the layer's own checks), with the text shown to the user.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Thrown by a hook to abandon the operation quietly (the caller has already told the user why).
class Abort {};

} // namespace db
