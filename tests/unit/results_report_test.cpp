/*
 * Checks the report's HTML pieces one at a time. ReportHeaderLines turns a ReportHeaderValues into
 * the page top, the fact lines and a mode section that ends in "<hr>". The smaller helpers give
 * the escaped text, a resolution's heading, one run's result line, the chart image line, the
 * footer and the timestamped file name. The header's lines depend on the mode, the quality level,
 * the note and the yes/no options, and every text from outside is expected to pass through
 * EscapeHtml.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/html_text.h"
#include "platform/clock.h"
#include "results/demo_log.h"
#include "results/report.h"

namespace fw {
namespace {

// Lines 1 to 21 are the same in every report.
const std::vector<std::string> kPageTop = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">",
    "<html>",
    "<head>",
    "<title>Framewright - www.brimvale.example</title>",
    "<style type=\"text/css\">",
    "<!--",
    ".style4 {",
    "\tcolor: #0066FF;",
    "\tfont-weight: bold;",
    "}",
    ".style5 {color: #990000}",
    ".style6 {color: #0066FF}",
    ".style7 {",
    "font-size: 36px;",
    "font-weight: bold;)",
    "}",
    "-->",
    "</style>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>",
    "<body>",
    "<p align=\"center\" class=\"style7\">Framewright<br>",
};

// The five facts follow the version and start lines in a fixed order. The CPU fact's two leading
// spaces are kept after the label's own space, and the speed fact gets " MHz" appended.
const std::vector<std::string> kFactLines = {
    "   <FONT size=2>v1.0.0.0</FONT></p><br>",
    "   <FONT size=2>The benchmark started at 09.12.2008 14:30:05</FONT><br>",
    "<p align=\"left\"><span class=\"style4\">System Information<br></span>",
    "   <FONT size=2><b>Operating system:</b> Microsoft Windows XP</FONT><br>",
    "   <FONT size=2><b>System memory:</b> 2048 MB</FONT><br>",
    "   <FONT size=2><b>CPU:</b>   Intel(R) Core(TM)2 CPU</FONT><br>",
    "   <FONT size=2><b>CPU speed:</b> 2400 MHz</FONT><br>",
    "   <FONT size=2><b>Graphics card:</b> NVIDIA GeForce 8800 GTX - 768 MB</FONT><br>",
};

// Baseline VGA values with every option line present; the facts are operating system, memory,
// processor, speed and card, in the order the page shows them.
ReportHeaderValues VgaValues() {
    ReportHeaderValues v;
    v.programVersion = "1.0.0.0";
    v.startTime = "09.12.2008 14:30:05";
    v.facts = {"Microsoft Windows XP", "2048 MB", "  Intel(R) Core(TM)2 CPU", "2400",
               "NVIDIA GeForce 8800 GTX - 768 MB"};
    v.mode = BenchMode::Vga;
    v.modeTitle = "VGA benchmark";
    v.demoTitle = "Crytek Built-in";
    v.qualityLevel = 4;
    v.rendererTitle = "DirectX 10";
    v.aaText = "4x";
    v.afText = "16x";
    v.multiGpu = true;
    v.boost = false;
    v.customConfig = true;
    v.randomExe = false;
    return v;
}

// afterFacts holds exactly the lines expected after kFactLines, up to and including "<hr>".
struct HeaderCase {
    const char* name;
    ReportHeaderValues values;
    std::vector<std::string> afterFacts;
};

std::vector<HeaderCase> HeaderCases() {
    std::vector<HeaderCase> cases;

    // Quality level 4 reads Very High (with tweaks); multiGpu, boost and randomExe print Enabled
    // or Disabled, while customConfig prints Yes or No.
    cases.push_back({"VGA, every line",
                     VgaValues(),
                     {
                         "<span class=\"style4\">VGA benchmark information</span><br>",
                         "<FONT size=2><b>Demo:</b> Crytek Built-in<br>",
                         "<b>Quality:</b> Very High (with tweaks)<br>",
                         "<b>Renderer mode:</b> DirectX 10<br>",
                         "<b>Antialising mode:</b> 4x<br>",
                         "<b>Filtering mode:</b> 16x<br>",
                         "<b>MultiGPU support:</b> Enabled<br>",
                         "<b>Boost renderer:</b> Disabled<br>",
                         "<b>Use Custom Config File:</b> Yes<br>",
                         "<b>Random .exe:</b> Disabled</FONT><br>",
                         "<hr>",
                     }});

    // Level 1 reads Low; a note adds a Comment line before the mode section, and its byte above
    // 127 is kept as it is.
    ReportHeaderValues vgaLow = VgaValues();
    vgaLow.qualityLevel = 1;
    vgaLow.multiGpu = false;
    vgaLow.boost = true;
    vgaLow.customConfig = false;
    vgaLow.randomExe = true;
    vgaLow.note = "Driver 169.21 \xF5";
    vgaLow.rendererTitle = "DirectX 9";
    cases.push_back({"VGA with a note",
                     vgaLow,
                     {
                         "<FONT size=2><span class=\"style6\">Comment:</span> Driver 169.21 "
                         "\xF5</FONT><br>",
                         "<span class=\"style4\">VGA benchmark information</span><br>",
                         "<FONT size=2><b>Demo:</b> Crytek Built-in<br>",
                         "<b>Quality:</b> Low<br>",
                         "<b>Renderer mode:</b> DirectX 9<br>",
                         "<b>Antialising mode:</b> 4x<br>",
                         "<b>Filtering mode:</b> 16x<br>",
                         "<b>MultiGPU support:</b> Disabled<br>",
                         "<b>Boost renderer:</b> Enabled<br>",
                         "<b>Use Custom Config File:</b> No<br>",
                         "<b>Random .exe:</b> Enabled</FONT><br>",
                         "<hr>",
                     }});

    // Level 2 reads Medium; the note's ampersand, quotes and angle brackets are all escaped, so
    // the script tag shows as text.
    ReportHeaderValues vgaMarkup = VgaValues();
    vgaMarkup.qualityLevel = 2;
    vgaMarkup.note = "SLI & \"OC\" <script>x</script>";
    vgaMarkup.demoTitle = "Custom demo - night";
    cases.push_back(
        {"note with markup characters",
         vgaMarkup,
         {
             "<FONT size=2><span class=\"style6\">Comment:</span> SLI &amp; &quot;OC&quot; "
             "&lt;script&gt;x&lt;/script&gt;</FONT><br>",
             "<span class=\"style4\">VGA benchmark information</span><br>",
             "<FONT size=2><b>Demo:</b> Custom demo - night<br>",
             "<b>Quality:</b> Medium<br>",
             "<b>Renderer mode:</b> DirectX 10<br>",
             "<b>Antialising mode:</b> 4x<br>",
             "<b>Filtering mode:</b> 16x<br>",
             "<b>MultiGPU support:</b> Enabled<br>",
             "<b>Boost renderer:</b> Disabled<br>",
             "<b>Use Custom Config File:</b> Yes<br>",
             "<b>Random .exe:</b> Disabled</FONT><br>",
             "<hr>",
         }});

    // Level 3 reads High; quality is the only change from the first case.
    ReportHeaderValues vgaHigh = VgaValues();
    vgaHigh.qualityLevel = 3;
    cases.push_back({"VGA high",
                     vgaHigh,
                     {
                         "<span class=\"style4\">VGA benchmark information</span><br>",
                         "<FONT size=2><b>Demo:</b> Crytek Built-in<br>",
                         "<b>Quality:</b> High<br>",
                         "<b>Renderer mode:</b> DirectX 10<br>",
                         "<b>Antialising mode:</b> 4x<br>",
                         "<b>Filtering mode:</b> 16x<br>",
                         "<b>MultiGPU support:</b> Enabled<br>",
                         "<b>Boost renderer:</b> Disabled<br>",
                         "<b>Use Custom Config File:</b> Yes<br>",
                         "<b>Random .exe:</b> Disabled</FONT><br>",
                         "<hr>",
                     }});

    // A CPU run has no graphics lines; the custom configuration reaches the game
    // in CPU runs too, so the report says so.
    ReportHeaderValues cpu = VgaValues();
    // Built on the VGA values, so multiGpu and the other graphics options are still set, yet
    // neither their lines nor the quality line appears; the font tag closes on the Random .exe
    // line, as it does in VGA.
    cpu.mode = BenchMode::Cpu;
    cpu.modeTitle = "CPU benchmark";
    cpu.demoTitle = "Crytek Ice";
    cpu.randomExe = true;
    cases.push_back({"CPU with the custom-config box ticked",
                     cpu,
                     {
                         "<span class=\"style4\">CPU benchmark information</span><br>",
                         "<FONT size=2><b>Demo:</b> Crytek Ice<br>",
                         "<b>Use Custom Config File:</b> Yes<br>",
                         "<b>Random .exe:</b> Enabled</FONT><br>",
                         "<hr>",
                     }});
    return cases;
}

// The whole header is compared, so an added, dropped or reordered line fails as well as a wrong
// value.
TEST(ReportHeaderLines, WholeHeaderPerCase) {
    for (const HeaderCase& c : HeaderCases()) {
        SCOPED_TRACE(c.name);
        // Each expected header is the shared top and fact lines followed by the case's own tail.
        std::vector<std::string> expected = kPageTop;
        expected.insert(expected.end(), kFactLines.begin(), kFactLines.end());
        expected.insert(expected.end(), c.afterFacts.begin(), c.afterFacts.end());
        EXPECT_EQ(ReportHeaderLines(c.values), expected);
    }
}

// 41 is the 21 top lines, the 8 fact lines, the comment line and the 11 VGA lines ending in
// "<hr>".
TEST(ReportHeaderLines, FullVgaHeaderWithNoteHas41Lines) {
    ReportHeaderValues v = VgaValues();
    v.note = std::string("Driver 169.21");
    EXPECT_EQ(ReportHeaderLines(v).size(), 41u);
}

TEST(ReportHeaderLines, EveryTextFromOutsideIsEscaped) {
    // Registry facts, a custom demo's file name and the option texts are not
    // the program's own words: none of them may change the page.
    ReportHeaderValues v = VgaValues();
    v.programVersion = "1.0<b>";
    v.startTime = "09.12.2008 & later";
    v.facts = {"Windows <XP>", "2048 \"MB\"", "Core & Co", "2400<", "Radeon <script>x"};
    v.modeTitle = "VGA <i>";
    // The apostrophe stays as it is, while the ampersand and angle brackets are escaped.
    v.demoTitle = "Tom & Jerry's <demo>";
    v.rendererTitle = "DX<10>";
    v.aaText = "4x & more";
    v.afText = "<16x>";
    v.note = "a <note>";
    const std::vector<std::string> lines = ReportHeaderLines(v);
    const std::vector<std::string> expected = {
        "   <FONT size=2>v1.0&lt;b&gt;</FONT></p><br>",
        "   <FONT size=2>The benchmark started at 09.12.2008 &amp; later</FONT><br>",
        "   <FONT size=2><b>Operating system:</b> Windows &lt;XP&gt;</FONT><br>",
        "   <FONT size=2><b>System memory:</b> 2048 &quot;MB&quot;</FONT><br>",
        "   <FONT size=2><b>CPU:</b> Core &amp; Co</FONT><br>",
        "   <FONT size=2><b>CPU speed:</b> 2400&lt; MHz</FONT><br>",
        "   <FONT size=2><b>Graphics card:</b> Radeon &lt;script&gt;x</FONT><br>",
        "<FONT size=2><span class=\"style6\">Comment:</span> a &lt;note&gt;</FONT><br>",
        "<span class=\"style4\">VGA &lt;i&gt; information</span><br>",
        "<FONT size=2><b>Demo:</b> Tom &amp; Jerry's &lt;demo&gt;<br>",
        "<b>Renderer mode:</b> DX&lt;10&gt;<br>",
        "<b>Antialising mode:</b> 4x &amp; more<br>",
        "<b>Filtering mode:</b> &lt;16x&gt;<br>",
    };
    // Each line is looked up anywhere in the header, so this checks only the escaping and not the
    // order again.
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

TEST(EscapeHtml, OnlyTheFourMarkupCharacters) {
    // The apostrophe and the byte above 127 pass unchanged; only the ampersand, the two angle
    // brackets and the double quote are replaced.
    EXPECT_EQ(EscapeHtml("a&b<c>d\"e'f\xD7"), "a&amp;b&lt;c&gt;d&quot;e'f\xD7");
    // An existing entity is escaped again, so EscapeHtml expects raw text and must be applied only
    // once.
    EXPECT_EQ(EscapeHtml("&amp;"), "&amp;amp;");
    EXPECT_EQ(EscapeHtml(""), "");
}

// Fixed tags map to their own width and height and ignore the two numbers passed. The hdtv tags
// add (HD WideScreen). The custom tag prints the passed numbers with spaces around the separator
// and adds (Custom).
TEST(ResolutionHeading, FixedAndCustomHeadings) {
    const std::pair<const char*, std::string> cases[] = {
        {"800",
         "<BR><B><FONT size=5>Resolution: 800\xD7"
         "600</FONT></B><BR>"},
        {"1024",
         "<BR><B><FONT size=5>Resolution: 1024\xD7"
         "768</FONT></B><BR>"},
        {"1280",
         "<BR><B><FONT size=5>Resolution: 1280\xD7"
         "1024</FONT></B><BR>"},
        {"1600",
         "<BR><B><FONT size=5>Resolution: 1600\xD7"
         "1200</FONT></B><BR>"},
        {"2048",
         "<BR><B><FONT size=5>Resolution: 2048\xD7"
         "1536</FONT></B><BR>"},
        {"hdtv1",
         "<BR><B><FONT size=5>Resolution: 1280\xD7"
         "768 (HD WideScreen)</FONT></B><BR>"},
        {"hdtv2",
         "<BR><B><FONT size=5>Resolution: 1920\xD7"
         "1080 (HD WideScreen)</FONT></B><BR>"},
        {"hdtv3",
         "<BR><B><FONT size=5>Resolution: 1920\xD7"
         "1200 (HD WideScreen)</FONT></B><BR>"},
        {"custom", "<BR><B><FONT size=5>Resolution: 1366 \xD7 768 (Custom)</FONT></B><BR>"},
    };
    for (const auto& [tag, heading] : cases) {
        EXPECT_EQ(ResolutionHeading(tag, "1366", "768"), heading) << tag;
    }
    // A tag outside the known set throws std::invalid_argument instead of producing a heading.
    EXPECT_THROW(ResolutionHeading("hdw1", "1366", "768"), std::invalid_argument);
}

// The run number goes in parentheses and the three scores print as plain integers, with no padding
// for 0 and no separator for 1000.
TEST(ResultLine, NumberAndThreeReportTexts) {
    EXPECT_EQ(ResultLine(1, RunScores{21, 38, 44}),
              "<span class=\"style5\"><b>Result(1):</b>&nbsp;&nbsp;&nbsp;Minimum= 21 "
              "FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= 38 FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Max= "
              "44 FPS</b></span><br>");
    EXPECT_EQ(ResultLine(4, RunScores{0, 100, 1000}),
              "<span class=\"style5\"><b>Result(4):</b>&nbsp;&nbsp;&nbsp;Minimum= 0 "
              "FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= 100 "
              "FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Max= 1000 FPS</b></span><br>");
}

// The image name goes into the src attribute unchanged; the footer is two fixed lines that close
// the body and the page.
TEST(ReportTail, ChartImageAndFooter) {
    EXPECT_EQ(ChartImageLine("result_143005__09_12_2008chart.jpg"),
              "<p align=\"center\"><img src=\"result_143005__09_12_2008chart.jpg\"><br>");
    const std::vector<std::string> footer = {
        "<P></P>",
        "<CENTER>Copyright (C) 2008-2026 Brimvale</CENTER><BR></BODY></HTML>",
    };
    EXPECT_EQ(ReportFooterLines(), footer);
}

// The timestamp is hours, minutes and seconds, then two underscores, then day, month and
// four-digit year, each part zero-padded, so midnight gives 000000.
TEST(ReportNames, TimestampAndFileNames) {
    struct Case {
        DateTime when;
        const char* timestamp;
    };
    const Case cases[] = {
        {{2008, 12, 9, 14, 30, 5}, "143005__09_12_2008"},
        {{2026, 1, 31, 0, 0, 0}, "000000__31_01_2026"},
        {{1999, 10, 1, 23, 59, 59}, "235959__01_10_1999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimestamp(c.when), c.timestamp);
    }
    // ReportFileName wraps the timestamp in the result_ prefix and the .htm extension.
    EXPECT_EQ(ReportFileName("143005__09_12_2008"), "result_143005__09_12_2008.htm");
}

}  // namespace
}  // namespace fw
