#pragma once
// Every user preference of the program with its built-in value, read from and
// written to vlm.ini. Widths and heights are pixels at the document type's
// own resolution; colours are in the Windows layout. The bounds of each
// numeric setting are its row of the settings table (clsPreferences.cpp).
// Its setter and the reading of the file both apply them, silently.

#include "platform/color.h"

#include <QString>

#include <cstdint>

// The size a new document of one type starts with: its width and height in
// pixels at its own resolution, the unit they are shown in (a scale mode)
// and that resolution.
class DocumentSize {
public:
    DocumentSize() = default;
    DocumentSize(double width, double height)
        : width_(width)
        , height_(height)
    {
    }

    void setWidth(double width);
    double getWidth() const { return width_; }
    void setHeight(double height);
    double getHeight() const { return height_; }
    void setScaleMode(int mode);
    int getScaleMode() const { return scaleMode_; }
    void setDPI(int dpi);
    int getDPI() const { return dpi_; }
    // The width and height in the unit of a scale mode, which need not be
    // the size's own.
    double getWidthIn(int scaleMode) const;
    double getHeightIn(int scaleMode) const;

private:
    double width_ = 0;
    double height_ = 0;
    int scaleMode_ = 1;
    int dpi_ = 300;
};

class clsPreferences {
public:
    clsPreferences();

    // The folder documents are opened from and saved to; the program folder
    // while none is set.
    void setWorkingDirectory(const QString &path);
    QString getWorkingDirectory() const;

    void setHintWindowVisibililty(bool visible);
    bool isHintWindowVisible() const;
    void setTipsWindowVisibililty(bool visible);
    bool isTipsWindowVisible() const;

    // Unit of the paper sizes shown: a scale mode other than pixels.
    void setPaperDisplayScaleMode(int mode);
    int getPaperDisplayScaleMode() const;
    // Windows paper number, from 1.
    void setPaperSizeNumber(int16_t number);
    int16_t getPaperSizeNumber() const;

    // The grid sizes the dialogs take.
    static constexpr int LeastGridSize = 5;
    static constexpr int MostGridSize = 100;
    void setGridSize(int size);
    int getGridSize() const;
    void setGridColor(vlm::Color color);
    vlm::Color getGridColor() const;
    void setGridScaleMode(int mode);
    int getGridScaleMode() const;
    void setGridVisibililty(bool visible);
    bool isGridVisible() const;
    // GridStyle: 1 dotted, 2 lines.
    void setGridStyle(int style);
    int getGridStyle() const;

    // The size each type of document starts with.
    enum SizedType { BusinessCard, Envelope, Label, Barcode, SizedTypes };
    DocumentSize &sizeOf(SizedType type) { return sizes_[type]; }
    const DocumentSize &sizeOf(SizedType type) const { return sizes_[type]; }

    void setEnvelopeNote(const QString &note);
    QString getEnvelopeNote() const;
    // StampType.
    void setEnvelopeStamp(int stamp);
    int getEnvelopeStamp() const;
    // Kept (and stored in the file) with character 230 of the code page in
    // place of each line break; read back with CR LF line breaks. An "æ" in
    // an address therefore reads back as a line break.
    void setEnvelopeSenderAddress(const QString &address);
    QString getEnvelopeSenderAddress() const;
    // EnvelopeFeed.
    void setEnvelopeFeedStyle(int feed);
    int getEnvelopeFeedStyle() const;

    void setLabelCategory(const QString &category);
    QString getLabelCategory() const;
    void setLabelProduct(const QString &product);
    QString getLabelProduct() const;

    // BarcodeType: one of the symbologies of the barcode floor's table.
    void setBarcodeType(int type);
    void setBarcodeLabelCategory(const QString &category);
    QString getBarcodeLabelCategory() const;
    void setBarcodeLabelProduct(const QString &product);
    QString getBarcodeLabelProduct() const;
    int getbarcodeType() const;

    void setLineWidth(int width);
    int getLineWidth() const;
    void setLineStyle(int style);
    int getLineStyle() const;
    void setBorderWidth(int width);
    int getBorderWidth() const;
    void setBorderStyle(int style);
    int getBorderStyle() const;
    void setShapeStyle(int style);
    int getShapeStyle() const;
    void setFillStyle(int style);
    int getFillStyle() const;
    void setBrushSize(int size);
    int getBrushSize() const;
    void setEraserSize(int size);
    int getEraserSize() const;
    void setGradientType(int type);
    int getGradientType() const;
    void setForegroundColor(vlm::Color color);
    vlm::Color getForegroundColor() const;
    void setBackgroundColor(vlm::Color color);
    vlm::Color getBackgroundColor() const;

    void setFontName(const QString &name);
    QString getFontName() const;
    void setFontSize(int size);
    int getFontSize() const;
    void setFontColor(vlm::Color color);
    vlm::Color getFontColor() const;

    // Writes every stored setting to the ini file; a file that cannot be
    // written is left as it was. A missing folder or a read-only file fail
    // silently; any other failure (a full disk, a file that could not be
    // read) is shown with its cause.
    void writeObject() const;
    // Reads every setting from the ini file. A missing key, a value that
    // does not convert to its type, or one its bounds refuse, gives that
    // key's built-in value.
    void readPreferences();
    // The ini path and the built-in values; run by the constructor.
    void initializeObject();
    // Copies every setting but the highlight flag.
    void assignObject(const clsPreferences &preferences_);

    // Not stored.
    void setHighlightActiveLayer(bool highlight);
    bool getHighlightActiveLayer() const;

private:
    // Every member is set by initializeObject.
    QString iniPath_;

    QString workingDirectory_;
    bool hintWindowVisible_;
    bool tipsWindowVisible_;
    int paperDisplayScaleMode_;
    int16_t paperSizeNumber_;

    int gridSize_;
    vlm::Color gridColor_;
    int gridScaleMode_;
    bool gridVisible_;
    int gridStyle_;

    DocumentSize sizes_[SizedTypes];

    QString envelopeNote_;
    int envelopeStamp_;
    QString envelopeSenderAddress_; // stored form
    int envelopeFeedStyle_;

    QString labelCategory_;
    QString labelProduct_;

    int barcodeType_;
    QString barcodeLabelCategory_;
    QString barcodeLabelProduct_;

    int lineWidth_;
    int lineStyle_;
    int borderWidth_;
    int borderStyle_;
    int shapeStyle_;
    int fillStyle_;
    int brushSize_;
    int eraserSize_;
    int gradientType_;
    vlm::Color foregroundColor_;
    vlm::Color backgroundColor_;

    QString fontName_;
    int fontSize_;
    vlm::Color fontColor_;

    bool highlightActiveLayer_;
};

// The program's one instance, made on first use; the main window fills it
// from the ini file while it loads.
clsPreferences &getApplicationPreferences();
