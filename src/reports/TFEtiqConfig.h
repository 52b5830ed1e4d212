#pragma once

#include "platform/report/LabelCalibration.h"
#include "platform/ui/Form.h"

class QDoubleSpinBox;
class QPushButton;

namespace forms {
class TDm;
}

namespace reports {

// The four label settings of this printer (TbConFig), with a test page that shows where the values shown would
// put the labels of the standard sheet.
class TFEtiqConfig : public ui::Form {
    Q_OBJECT
public:
    explicit TFEtiqConfig(forms::TDm& dm, QWidget* parent = nullptr);

    report::LabelCalibration shown() const; // the values in the boxes
    bool salvar();
    void previewTestPage();
    void done(int result) override; // asks to save a change first

private:
    void load();

    forms::TDm& m_dm;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_altura = nullptr;
    QDoubleSpinBox* m_espaco = nullptr;
    QPushButton* m_salvar = nullptr;
};

} // namespace reports
