#pragma once
// TFDokuDetail ("Dokument"): one filed document shown and edited, or a new
// one in a folder (the opener sets Neu and the new row's defaults). The
// file is chosen with "...", opened with "Dokument öffnen"; "Speichern"
// stores the document through the filing module, which refuses it without
// type, kind or title. The note's button and F2 in the note open its
// rich-text editor. The window reads and writes its document itself on the
// record base (key: the document's number); a caller may load it before
// showing the window, and a notice of the document reads it anew.
#include "core/forms/satzfenster.h"

class QPushButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class T_dataDoku;

class TFDokuDetail : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFDokuDetail(QWidget* owner = nullptr);

    bool Neu = false;
    QString VorgabePos;
    QString VorgabeDokuId;
    int VorgabeFormularNr = 0;
    int VorgabeRubrikNr = 0;

    // the document of the number into the fields; false when it is gone
    bool _Dokument_Laden(int Nummer);
    // a new document: the defaults above, filed today, type "Eingang"
    void _Neu_Anzeigen();
    // the file into the fields (folder, name) and the kind of its extension
    void _Datei_Setzen(const QString& Datei);
    void _Position_Erlauben(bool Erlaubt);
    // true when stored (the window closes)
    bool BtSpeichernClick();
    int Nummer() const { return m_nummer; }

    QLineEdit* edDatei;
    QPushButton* btnDatei;
    QPushButton* btnOeffnen;
    QLineEdit* edBezeichnung;
    QDateEdit* dtAblage;
    QLabel* lblPosition;
    QLineEdit* edPosition;
    QComboBox* cbDokuart;
    QRadioButton* rbEingang;
    QRadioButton* rbAusgang;
    QRadioButton* rbIntern;
    QLabel* lblRubrik;
    QLabel* lblID;
    QLabel* lblRubrikKz;
    QLabel* lblAbgelegt;
    QTextEdit* mmHinweis;
    QPushButton* btnHinweis;
    QPushButton* btnSchliessen;
    QPushButton* btnSpeichern;

signals:
    void gespeichert(int Nummer);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    // the document of the number (empty: a new one with the defaults above)
    bool Kopf_Laden(const QString& Schluessel) override;
    // stores it through the filing module; stored, the window closes
    bool Kopf_Speichern() override;

private:
    T_dataDoku* doku() const;
    bool _Dokument_Lesen(int Nummer);
    void oeffnenErlauben();
    QString typ() const;
    int m_nummer = 0;
    QString m_dateiPfad;
    QString m_dateiName;
};
