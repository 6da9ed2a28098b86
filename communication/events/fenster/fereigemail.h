#pragma once
// TFEreigEMail ("E-Mail versenden"): the e-mail of an e-mail reaction,
// prefilled and shown without waiting (any number at once); the user sends
// it with "Senden" (through the mail type "Ereignis" of the e-mail
// accounts, else his mail program). A mail that could not be sent stays in
// its window; a missing attachment is warned about and left out.
#include "communication/events/daten/dataereig.h"
#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFEreigEMail : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFEreigEMail(QWidget* owner = nullptr);

    void _EMail_Setzen(const TEreignisEMail& EMail);
    TEreignisEMail _EMail() const;
    // true when sent (the window closes)
    bool BtSendenClick();

    QLabel* lblEreignis;
    QLineEdit* edEmpfaenger;
    QLineEdit* edBetreff;
    QPlainTextEdit* mmText;
    QListWidget* lbAnhang;
    QPushButton* btnSenden;
    QPushButton* btnSchliessen;
};

// shows the e-mail of a reaction in a window of its own (installed at start)
void _Ereignis_EMail_Zeigen(const TEreignisEMail& EMail);
