/*
 * Turns the results chart into a JPEG. ExportChartImage goes through a temporary bitmap file in
 * the program folder and converts that file into the results folder. ChartJpeg encodes the
 * rendered pixels in memory instead. Both render on a fresh surface sized from the chart.
 */
#include "results/chart_export.h"

#include <memory>

#include "common/bitmap_file.h"
#include "results/jpeg_writer.h"

namespace fw {

std::string ChartImageName(const std::string& timestamp) {
    // For example, the timestamp "abc_" gives "result_abc_chart.jpg", because nothing is inserted
    // before "chart".
    return "result_" + timestamp + "chart.jpg";
}

bool ExportChartImage(ResultsChart& chart, int selectedCount, const std::string& programFolder,
                      const std::string& resultsFolder, const std::string& timestamp,
                      SurfaceFactory& surfaces, FileSystem& files, Clock& clock) {
    // The width is set before the surface is created so that the surface matches the resolution
    // count; the new width stays on the chart for later renders.
    chart.SetWidthForResolutions(selectedCount);
    const std::unique_ptr<BitmapSurface> surface = surfaces.Create(chart.Width(), chart.Height());
    if (!surface) {
        return false;
    }
    chart.Render(*surface);

    const std::string bitmapPath = programFolder + "ch.bmp";
    // When the bitmap cannot be written, a ch.bmp left by an earlier export
    // must not be converted into this run's image.
    if (!files.WriteFileAtomic(bitmapPath, EncodeBmp(surface->Pixels()).value_or(std::string()))) {
        return false;
    }
    clock.Sleep(1000);
    const bool written =
        ConvertBitmapToJpeg(files, bitmapPath, resultsFolder + ChartImageName(timestamp));
    // The bitmap is removed before returning, so a failed conversion leaves no ch.bmp behind.
    files.RemoveFile(bitmapPath);
    return written;
}

std::optional<std::string> ChartJpeg(const ResultsChart& chart, SurfaceFactory& surfaces) {
    const std::unique_ptr<BitmapSurface> surface = surfaces.Create(chart.Width(), chart.Height());
    if (!surface) {
        return std::nullopt;
    }
    chart.Render(*surface);
    return EncodeJpeg(surface->Pixels(), kChartJpegQuality);
}

}  // namespace fw
