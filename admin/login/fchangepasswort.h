#pragma once
// TFChangePasswort: the logged-in user enters a new login password twice.
// "Übernehmen" closes with OK when the trimmed new password is not empty and
// equals the trimmed confirmation; otherwise nothing happens.
#include "platform/vcl/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFChangePasswort : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFChangePasswort(QWidget* owner = nullptr);

    QLabel* lblTitel;
    QLabel* lblHinweis;
    QLabel* lblNeu;
    QLineEdit* edNeuesPasswort;
    QLabel* lblBestaetigung;
    QLineEdit* edPasswortBestaetigung;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;

    // the new password (trimmed) after OK
    QString NeuesPasswort;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uebernehmen();
};
