#pragma once
// TFEreigAnhang ("Anhang hinzufügen/ändern"): one attachment of an e-mail
// reaction, a file chosen in the open dialog or a parameter placeholder of
// the definition.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;

class TFEreigAnhang : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFEreigAnhang(QWidget* owner = nullptr);

    // the open dialog: the chosen file's path into the field
    void btnDateiClick();
    // the parameter picker: the picked label replaces the field's text
    void btnEinfuegenClick();

    // the definition whose parameters "Einfügen" offers
    int EreignisNr = 0;
    QLineEdit* edDateiname;
    QPushButton* btnDatei;
    QPushButton* btnEinfuegen;
    QPushButton* btnUebernehmen;
    QPushButton* btnSchliessen;

    // shows the dialog modally with the caption and the entry; true and the
    // entry when taken over ("Übernehmen") with a text
    static bool _Anhang_Bearbeiten(QWidget* owner, const QString& Caption, int EreignisNr, QString& Eintrag);
};
