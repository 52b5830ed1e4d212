#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace meetings {

// The attendance marks with a picture each, kept for the installation (the hidden "Imagens" entry).
class TFControle : public ui::Form {
    Q_OBJECT
public:
    explicit TFControle(forms::TDm& dm, QWidget* parent = nullptr);
    db::Table& marks() { return m_marks; }
    // Stores the JPEG file chosen in the picture dialog in the current row and saves it.
    void loadPicture();

private:
    db::Table m_marks;
};

} // namespace meetings
