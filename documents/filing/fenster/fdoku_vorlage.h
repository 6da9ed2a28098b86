#pragma once
// The serial-letter templates: TfDoku_Vorlage ("Serienbrief erstellen"), a
// rich-text window in which the user writes the letter, and TfDoku_Felder
// ("Seriendruckfelder"), the small window beside it that stays on top and
// inserts placeholder fields ("<NAME>", named NAME1, NAME2 …) from the
// columns of the form's table. Saving writes the letter as an OpenDocument
// text into "Vorlagen" beside the program and files it (kind 4) in the
// folder for the record.
#include "core/forms/quorform.h"
#include "documents/filing/daten/datadoku.h"

class QPushButton;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTextEdit;
class T_dataDoku;

class TfDoku_Vorlage : public TFQuorForm {
    Q_OBJECT
public:
    explicit TfDoku_Vorlage(QWidget* owner = nullptr);

    // the names of the fields in the letter
    QStringList Feldnamen() const;
    // a field for the column at the cursor: named by the column and the next free number
    QString Feld_Einfuegen(const QString& Feld);
    // writes the letter as an OpenDocument text
    bool Speichern(const QString& Datei, QString* Fehler = nullptr);

    QTextEdit* edText;
};

class TfDoku_Felder : public TFQuorForm {
    Q_OBJECT
public:
    explicit TfDoku_Felder(QWidget* owner = nullptr);
    ~TfDoku_Felder() override;

    bool Neu = true;
    QString FormularClassName;
    TDokuKnoten Knoten;
    QString DokuId;

    // the template folder made, the name suggested, the fields listed, the letter window shown
    void _Vorbereiten();
    void BtFeldEinfuegenClick();
    // true when the letter was written and filed
    bool BtSpeichernClick();
    TfDoku_Vorlage* Vorlage() const { return m_vorlage; }

    QListWidget* lbFelder;
    QPushButton* btnFeldEinfuegen;
    QLineEdit* edBezeichnung;
    QRadioButton* rbEingang;
    QRadioButton* rbAusgang;
    QRadioButton* rbIntern;
    QPushButton* btnSpeichern;
    QPushButton* btnSchliessen;

signals:
    void abgelegt(int Nummer);

private:
    T_dataDoku* doku() const;
    QPointer<TfDoku_Vorlage> m_vorlage;
};
