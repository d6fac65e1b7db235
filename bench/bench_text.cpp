// A business card at 300 dpi (1050 x 600 dots) holding 20 text objects of
// three lines each in 10-point DejaVu Sans, one of every four turned by 30
// degrees: rendering every text into its cached picture and drawing them on
// the card, and drawing the cached pictures alone. Times are per card.

#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "common/services.h"
#include "document/clsPageSettings.h"
#include "document/objects/clsText.h"
#include "platform/picturebox.h"
#include "platform/richedit.h"
#include "platform/vlmimg.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times drawing 20 text objects onto one card-sized picture box in two ways. cardTexts writes each
// text's RTF through a RichEdit and places the texts in a grid, and card makes the target box with
// the transparent key colour as its background. BM_RenderTextCard rebuilds each text's cached
// picture inside the timed loop before drawing it, while BM_DrawTextCard rebuilds them once
// beforehand, so the gap between the two is the rebuild cost.
constexpr int Width = 1050, Height = 600;

std::vector<clsText> cardTexts()
{
    std::vector<clsText> texts(20);
    vlm::RichEdit editor;
    editor.setDefaultFont(QStringLiteral("DejaVu Sans"), 10);
    for (int i = 0; i < int(texts.size()); ++i) {
        editor.setText(
            QStringLiteral("Jordan Example %1\r\nSenior Designer\r\n+1 555 0100 %2").arg(i).arg(i * 7));
        editor.setSelStart(0);
        // Fourteen characters cover "Jordan Example", so the name is bold and coloured but not its
        // number.
        editor.setSelLength(14);
        editor.setSelBold(true);
        editor.setSelColor(vlm::rgb(20, 40, 160));
        clsText &text = texts[size_t(i)];
        text.setTextRTF(editor.textRTF());
        // Four columns 260 dots apart and rows 120 apart: i = 7 lands at left 780, top 120; i = 19
        // at left 780, top 480.
        text.setLeft((i % 4) * 260);
        text.setTop((i / 4) * 120);
        // Only the fourth column (i = 3, 7, 11, 15, 19) is turned, five texts of twenty.
        text.setAngle(i % 4 == 3 ? 30 : 0);
    }
    return texts;
}

vlm::PictureBox card()
{
    vlm::PictureBox box;
    box.setBackColor(modColor::transparentKeyColor());
    box.resize(Width, Height);
    return box;
}

void BM_RenderTextCard(benchmark::State &state)
{
    std::vector<clsText> texts = cardTexts();
    clsPageSettings page;
    vlm::PictureBox picture = card();
    for (auto _ : state) {
        picture.clear();
        for (clsText &text : texts) {
            text.recreatePicture(page, false, 0, nullptr);
            text.draw(picture);
        }
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_RenderTextCard)->Unit(benchmark::kMillisecond);

void BM_DrawTextCard(benchmark::State &state)
{
    std::vector<clsText> texts = cardTexts();
    clsPageSettings page;
    // Built once outside the loop, so the timing covers drawing alone.
    for (clsText &text : texts)
        text.recreatePicture(page, false, 0, nullptr);
    vlm::PictureBox picture = card();
    for (auto _ : state) {
        picture.clear();
        for (clsText &text : texts)
            text.draw(picture);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_DrawTextCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    vlm::ImageLibrary::load(vlm::ImageLibrary::libraryPath());
    modColor::initializeTransparentColors();
    vlm::services::defaultFontProvider.install([] {
        return vlm::DefaultFont{QStringLiteral("DejaVu Sans"), 10, vlm::Black};
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
