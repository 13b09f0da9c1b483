/*
 * Edits the image's common data. build lays out the name box, option pairs, lists and checks, and
 * Form_Load fills them from DecodeCommonData. Model, dual tone, priority and band choices act on
 * the image or state as soon as the user makes them. The other settings are gathered by readData
 * and written through EncodeCommonData only when OK is pressed. stored_ records that OK ran, so
 * closeEvent calls CloseCommonData only for a close without it.
 */
#include "frmSysData.h"

#include "BandTable.h"
#include "ChildWindow.h"
#include "EditorWidgets.h"
#include "HelpOnFocus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {
// The repeater keeps one byte per name character; what it cannot hold becomes a question mark.
std::string NameFromBox(const QString& text) {
    std::string name;
    for (const QChar c : text)
        name += (c.unicode() >= 32 && c.unicode() < 127) ? static_cast<char>(c.unicode()) : '?';
    return name;
}

// The name box's characters, as the common data logic decides.
class NameValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // The character is checked upper-cased because the input mask's '>' turns typed letters to
    // upper case; a single refused character makes the whole text Invalid, so the edit is
    // rejected.
    State validate(QString& input, int&) const override {
        for (const QChar c : input)
            if (!NameBoxTakes(c.toUpper().unicode())) return Invalid;
        return Acceptable;
    }
};
} // namespace

frmSysData::frmSysData(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmSysData"));
    // Created on first use, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Common Data"));
    build();
    Form_Load();
}

void frmSysData::build() {
    // help_ is created first because the help keys set at the end of build attach to it.
    help_ = new HelpOnFocus(this, ctx_.shell.HelpTopic);
    auto* root = new QVBoxLayout(this);

    // Name, firmware and OK.
    auto* top = new QHBoxLayout;
    auto* fraFile = MakeFrame(this, "fraFileName", QStringLiteral("File Name"));
    auto* fileGrid = new QGridLayout(fraFile);
    MB_File = new TypeOverBox(fraFile);
    MB_File->setObjectName(QStringLiteral("MB_File"));
    // '>' upper-cases what follows, and each 'x' is an optional printable position, so the box
    // takes at most NameBoxLength characters.
    MB_File->setInputMask(QStringLiteral(">") + QString(NameBoxLength, QLatin1Char('x')));
    MB_File->setValidator(new NameValidator(MB_File));
    MB_File->setFont(FixedPitchFont());
    // The width fits ten 'M' glyphs of the fixed-pitch font plus 12 pixels.
    MB_File->setFixedWidth(QFontMetrics(MB_File->font()).horizontalAdvance(QStringLiteral("MMMMMMMMMM")) +
                           12);
    fileGrid->addWidget(MakeLabel(fraFile, "lblFileName", QStringLiteral("File Name:"), MB_File), 0, 0);
    fileGrid->addWidget(MB_File, 0, 1);
    lblFirmware = MakeLabel(fraFile, "lblFirmware", QStringLiteral("Firmware Version:"));
    fileGrid->addWidget(lblFirmware, 0, 2);
    fileGrid->setColumnStretch(3, 1);
    top->addWidget(fraFile, 1);
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setMinimumWidth(90);
    top->addWidget(btnOK, 0, Qt::AlignBottom);
    root->addLayout(top);

    auto* fraCommon = MakeFrame(this, "fraCommonData", QStringLiteral("Common Data"));
    auto* grid = new QGridLayout(fraCommon);
    root->addWidget(fraCommon);

    // Builds a two-button frame whose buttons are named array0 and array1 and stored in opts in
    // caption order. showData and readData rely on index 0 being the first caption.
    auto optionFrame = [&](const char* frameName, const QString& caption, const char* array,
                           std::array<QRadioButton*, 2>& opts, const QString& first, const QString& second) {
        const OptionPair pair = MakeOptionPair(
            fraCommon, frameName, caption, {ElementName(array, 0), ElementName(array, 1)}, {first, second});
        opts = {pair.first, pair.second};
        return pair.frame;
    };

    const OptionPair model =
        MakeOptionPair(fraCommon, "fraModel", QStringLiteral("Model"),
                       {QStringLiteral("optZEV200"), QStringLiteral("optZEV214")},
                       {QStringLiteral("ZEV-200  Single Channel"), QString::fromLatin1(ModelCaption214)});
    optZEV200 = model.first;
    optZEV214 = model.second;
    grid->addWidget(model.frame, 0, 0);

    auto* fraLock = MakeFrame(fraCommon, "fraLockTone", QStringLiteral("Lock Tone"));
    auto* vl = new QVBoxLayout(fraLock);
    cmbSysTone = MakeList(fraLock, "cmbSysTone");
    // The lock tone list is filled once, so its index is the lockTone value that showData sets and
    // readData reads.
    FillList(cmbSysTone, LockToneItems);
    vl->addWidget(cmbSysTone);
    grid->addWidget(fraLock, 0, 1);

    auto* totBox = new QWidget(fraCommon);
    auto* vt = new QVBoxLayout(totBox);
    vt->setContentsMargins(0, 0, 0, 0);
    cmbTOT = MakeList(totBox, "cmbTOT");
    lblTOT = MakeLabel(totBox, "lblTOT", QStringLiteral("Time Out Timer"), cmbTOT);
    FillList(cmbTOT, TimeOutItems());
    // The stretch above pushes the label and list to the bottom of their grid cell.
    vt->addStretch();
    vt->addWidget(lblTOT);
    vt->addWidget(cmbTOT);
    grid->addWidget(totBox, 0, 2);

    grid->addWidget(optionFrame("fraRxAud", QStringLiteral("Rx Audio"), "optRxAud", optRxAud,
                                QStringLiteral("Pre-Emp"), QStringLiteral("Flat")),
                    1, 0);
    grid->addWidget(optionFrame("fraTxAud", QStringLiteral("Tx Audio"), "optTxAud", optTxAud,
                                QStringLiteral("De-Emp"), QStringLiteral("Flat")),
                    1, 1);
    grid->addWidget(optionFrame("fraOnAir", QStringLiteral("On-Air Polarity"), "optOnAir", optOnAir,
                                QStringLiteral("High"), QStringLiteral("Low")),
                    1, 2);
    grid->addWidget(optionFrame("fraRadio", QStringLiteral("Radio Type"), "optRadio", optRadio,
                                QStringLiteral("Conv."), QStringLiteral("Trunked")),
                    2, 0);
    grid->addWidget(optionFrame("fraCOR", QStringLiteral("COR Polarity"), "optCOR", optCOR,
                                QStringLiteral("High"), QStringLiteral("Low")),
                    2, 1);

    auto* checks = new QWidget(fraCommon);
    auto* vc = new QVBoxLayout(checks);
    vc->setContentsMargins(0, 0, 0, 0);
    cbDualTone = new QCheckBox(QStringLiteral("Dual Tone Decode"), checks);
    cbDualTone->setObjectName(QStringLiteral("cbDualTone"));
    cbPriority = new QCheckBox(QStringLiteral("Priority Sampling"), checks);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    cbCourtesy = new QCheckBox(QStringLiteral("Courtesy Blip"), checks);
    cbCourtesy->setObjectName(QStringLiteral("cbCourtesy"));
    cbLocalMic = new QCheckBox(QStringLiteral("Local Mic Repeat"), checks);
    cbLocalMic->setObjectName(QStringLiteral("cbLocalMic"));
    for (auto* cb : {cbDualTone, cbPriority, cbCourtesy, cbLocalMic}) vc->addWidget(cb);
    grid->addWidget(checks, 2, 2);

    auto* bottom = new QGridLayout;
    cmbSample = MakeList(fraCommon, "cmbSample");
    lblSample = MakeLabel(fraCommon, "lblSample", QStringLiteral("Interval"), cmbSample);
    FillList(cmbSample, IntervalItems());
    cmbBand = MakeList(fraCommon, "cmbBand");
    lblBand = MakeLabel(fraCommon, "lblBand", QStringLiteral("Band"), cmbBand);
    // Items follow BandTable order, so a list index is the BandTable row that cmbBand_Activated
    // passes to ChooseBand.
    for (const BandRow& row : BandTable()) cmbBand->addItem(QString::fromLatin1(row.label));
    lblStep = MakeLabel(fraCommon, "lblStep", QStringLiteral("Step Size: 5 kHz"));
    lblIF = MakeLabel(fraCommon, "lblIF", QStringLiteral("IF Frequency +45 MHz"));
    bottom->addWidget(lblSample, 0, 0);
    bottom->addWidget(cmbSample, 1, 0);
    bottom->addWidget(lblBand, 0, 1);
    bottom->addWidget(cmbBand, 1, 1);
    bottom->addWidget(lblStep, 0, 2);
    bottom->addWidget(lblIF, 1, 2);
    bottom->setColumnStretch(1, 1);
    // The step caption changes with the band: its column keeps the room of the longest, so that
    // the band list keeps its width as a band is chosen.
    int widestStep = 0;
    for (const BandRow& row : BandTable())
        widestStep = std::max(widestStep,
                              lblStep->fontMetrics().horizontalAdvance(QString::fromLatin1(row.stepCaption)));
    bottom->setColumnMinimumWidth(2, widestStep);
    grid->addLayout(bottom, 3, 0, 1, 3);

    // Help keys.
    help_->set(MB_File, "~FILE NAME");
    help_->set(btnOK, "~ABOUT");
    // The key is given as a function, so it is worked out from ctx_.state when asked rather than
    // fixed at build time; the priority key below works the same way.
    help_->set(optZEV200, std::function<std::string()>([this] { return ModelHelpKey200(ctx_.state); }));
    help_->set(optZEV214, "~MODEL");
    for (int i = 0; i < 2; ++i) {
        help_->set(optCOR[static_cast<std::size_t>(i)], "~MOBILE COR");
        help_->set(optRadio[static_cast<std::size_t>(i)], "~MOBILE TYPE");
        help_->set(optOnAir[static_cast<std::size_t>(i)], "~ON-AIR POL");
        help_->set(optTxAud[static_cast<std::size_t>(i)], "~TRANSMIT AUDIO");
        help_->set(optRxAud[static_cast<std::size_t>(i)], "~RECEIVE AUDIO");
    }
    help_->set(cmbSysTone, "~SYSTEM LOCK");
    help_->set(cbLocalMic, "~LOCAL MIC");
    help_->set(cbCourtesy, "~COURTESY");
    help_->set(cbPriority, std::function<std::string()>([this] { return PriorityHelpKey(ctx_.state); }));
    help_->set(cbDualTone, "~DUAL TONE");
    help_->set(cmbSample, "~INTERVAL");
    help_->set(cmbBand, "~BAND");
    help_->set(cmbTOT, "~TIME OUT TIMER");

    // The choices made by the user act at once; the load sets the controls without them.
    connect(btnOK, &QPushButton::clicked, this, &frmSysData::btnOK_Click);
    // The ZEV-200 option stands for 1 channel and the ZEV-214 option for 14. clicked and activated
    // come only from the user, so the setChecked and setCurrentIndex calls in showData do not
    // reach ChooseModel, ChooseBand or ApplyDualToneRule. cbPriority uses toggled instead because
    // it only changes what is enabled.
    connect(optZEV200, &QRadioButton::clicked, this, [this] { optModel_Click(1); });
    connect(optZEV214, &QRadioButton::clicked, this, [this] { optModel_Click(14); });
    connect(cbDualTone, &QCheckBox::clicked, this, &frmSysData::cbDualTone_Click);
    connect(cbPriority, &QCheckBox::toggled, this, &frmSysData::cbPriority_Toggled);
    connect(cmbBand, &QComboBox::activated, this, &frmSysData::cmbBand_Activated);
}

void frmSysData::Form_Load() {
    const bool rdx = IsRDX(ctx_.state);
    optZEV200->setText(QString::fromStdString(ModelCaption200(ctx_.state)));
    // The time-out list and its label are shown only for RDX.
    cmbTOT->setVisible(rdx);
    lblTOT->setVisible(rdx);
    showData(DecodeCommonData(ctx_.image, ctx_.state));
}

void frmSysData::showData(const CommonData& d) {
    loadedName_ = d.name;
    MB_File->setText(QString::fromStdString(d.name));
    // This is read back after setText so that it holds the text as the mask shows it. readData
    // compares against it to tell an untouched name.
    shownName_ = MB_File->displayText();
    // Without a firmware string the label is hidden and keeps its text.
    lblFirmware->setVisible(!d.firmware.empty());
    if (!d.firmware.empty()) lblFirmware->setText(QString::fromStdString(d.firmware));
    // The IF and step captions come from ctx_.state, not from the list being set on the next line.
    showBandLabels();
    cmbBand->setCurrentIndex(d.band);
    (d.model == 1 ? optZEV200 : optZEV214)->setChecked(true);
    // High, De-Emp and Pre-Emp are index 0, but Trunked is index 1 of its pair.
    optCOR[d.CorHigh ? 0 : 1]->setChecked(true);
    optRadio[d.Trunked ? 1 : 0]->setChecked(true);
    optOnAir[d.OnAirHigh ? 0 : 1]->setChecked(true);
    optTxAud[d.TxDeEmp ? 0 : 1]->setChecked(true);
    optRxAud[d.RxPreEmp ? 0 : 1]->setChecked(true);
    cmbSysTone->setCurrentIndex(d.lockTone);
    cbLocalMic->setChecked(d.LocalMic);
    cbCourtesy->setChecked(d.Courtesy);
    cbPriority->setChecked(d.PrioritySample);
    // An image without an interval shows no choice (-1), and readData then leaves d.interval
    // empty.
    cmbSample->setCurrentIndex(d.interval ? *d.interval : -1);
    // This is called directly because toggled fires only on a change; if the box already had this
    // state, the interval list's enabled state would otherwise stay as before.
    cbPriority_Toggled();
    if (IsRDX(ctx_.state)) cmbTOT->setCurrentIndex(d.timeOut);
    // The check is shown only when ctx_.state.DualToneEnable is set, but its state is loaded
    // either way.
    cbDualTone->setVisible(ctx_.state.DualToneEnable);
    cbDualTone->setChecked(d.DualTone);
}

CommonData frmSysData::readData() const {
    CommonData d;
    // Model and band come from the state, not the controls, because the model and band handlers
    // have already applied those choices there.
    d.model = ctx_.state.NumChannels;
    d.CorHigh = optCOR[0]->isChecked();
    d.Trunked = optRadio[1]->isChecked();
    d.OnAirHigh = optOnAir[0]->isChecked();
    d.TxDeEmp = optTxAud[0]->isChecked();
    d.RxPreEmp = optRxAud[0]->isChecked();
    d.PrioritySample = cbPriority->isChecked();
    d.LocalMic = cbLocalMic->isChecked();
    d.Courtesy = cbCourtesy->isChecked();
    d.DualTone = cbDualTone->isChecked();
    d.lockTone = cmbSysTone->currentIndex();
    if (cmbSample->currentIndex() >= 0) d.interval = cmbSample->currentIndex();
    // A window opened outside RDX offers no time-out; should the variant have become RDX since,
    // the first item (30 s) is written, not a value below the repeater's range.
    d.timeOut = std::max(cmbTOT->currentIndex(), 0);
    d.band = ctx_.state.FreqBand;
    // Unfilled positions of the box read as blanks.
    d.name = MB_File->displayText() == shownName_ ? loadedName_ : NameFromBox(MB_File->displayText());
    return d;
}

void frmSysData::showBandLabels() {
    lblIF->setText(QString::fromStdString(IfCaption(ctx_.state)));
    lblStep->setText(QString::fromStdString(StepCaption(ctx_.state)));
}

void frmSysData::optModel_Click(int channels) {
    // channels is 1 or 14, set by the connections in build.
    ChooseModel(ctx_.image, ctx_.state, channels, true);
}

void frmSysData::cbDualTone_Click() {
    // Unchecking does nothing here. Checking forces the ZEV-200 option through setChecked, which
    // does not emit clicked, so only ApplyDualToneRule acts on the image and ChooseModel is not
    // called.
    if (!cbDualTone->isChecked()) return;
    optZEV200->setChecked(true);
    ApplyDualToneRule(ctx_.image, ctx_.state, true);
}

void frmSysData::cbPriority_Toggled() {
    const bool on = cbPriority->isChecked();
    cmbSample->setEnabled(on);
    lblSample->setEnabled(on);
}

void frmSysData::cmbBand_Activated(int index) {
    // The captions are refreshed only when ChooseBand returns true.
    if (ChooseBand(ctx_.image, ctx_.state, ctx_.settings, index)) showBandLabels();
}

void frmSysData::btnOK_Click() {
    CommonData d = readData();
    EncodeCommonData(ctx_.image, ctx_.state, d);
    // The box then shows the name as written, for example with '?' in place of characters that
    // could not be stored.
    MB_File->setText(QString::fromStdString(d.name));
    // This is set before CloseChildWindow, so a closeEvent arising from that call sees the data as
    // stored.
    stored_ = true;
    CloseChildWindow(this);
}

void frmSysData::closeEvent(QCloseEvent* event) {
    // A close without OK calls CloseCommonData on the image.
    if (!stored_) CloseCommonData(ctx_.image);
    // Every close, with or without OK, puts the resting help topic back.
    ctx_.shell.HelpTopic = RestingHelpTopic;
    event->accept();
}
