#pragma once
// TFEreigBedingungDef ("Bedingungen definieren"): the conditions of one
// reaction of the definition window, how they combine, typed literals and
// placeholders put in at the cursor, and a test of a condition with values
// the user types in for its placeholders.
#include "communication/events/daten/ereignisdefinition.h"
#include "core/forms/quorform_mv.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFEreigBedingungDef : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFEreigBedingungDef(QWidget* owner = nullptr);

    // the conditions of the reaction; its parameters come from its definition
    void _Laden(int EreignisNr, int ReaktionNr, const QString& AndOr);
    // the text with every placeholder replaced by a typed value asked from
    // the user; empty when the user cancels (errors in Fehlertext)
    QString _Get_Param_Text_Bedingung_Test(QString Text);

    void btnTestenClick();
    void btnDatumClick();
    void btnTextClick();
    void btnParamClick();
    void btnNeuClick();
    bool btnSpeichernClick();
    void btnLoeschenClick();

    QString Fehlertext;
    QRadioButton* rbUnd;
    QRadioButton* rbOder;
    QListWidget* grdBedingungen;
    QPlainTextEdit* mmBedingung;
    QPushButton* btnDatum;
    QPushButton* btnText;
    QPushButton* btnParam;
    QPushButton* btnTesten;
    QPushButton* btnNeu;
    QPushButton* btnSpeichern;
    QPushButton* btnLoeschen;
    QPushButton* btnSchliessen;

protected:
    bool closeQuery() override;

private:
    void laden();
    void gewaehlt();
    void einfuegen(const QString& Text);

    TEreignisDefinition* m_def;
    int m_ereignis = 0;
    int m_reaktion = 0;
    QList<TEreigBedingungZeile> m_bedingungen;
    TEreigBedingungZeile m_bedingung;
    bool m_geaendert = false;
};
