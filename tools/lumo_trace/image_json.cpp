// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_json.h"

#include "trace_report.h"

namespace {

const char* StatusName(ObjectImage::Outcome outcome) {
    switch (outcome) {
        case ObjectImage::Outcome::Image:
            return "image";
        case ObjectImage::Outcome::Parallel:
            return "parallel";
        case ObjectImage::Outcome::NoOptics:
            break;
    }
    return "no_optics";
}

void AppendValues(std::string& out, const ImageValues& v, bool has) {
    out += "\"object_distance\":" + (has ? JsonReal(v.objectDistance) : std::string("null"));
    out += ",\"image_distance\":" + (has ? JsonReal(v.imageDistance) : std::string("null"));
    out += ",\"magnification\":" + (has ? JsonReal(v.magnification) : std::string("null"));
}

}  // namespace

std::string ImageJson(const std::vector<SchemeImage>& images) {
    std::string out = "[";
    for (std::size_t k = 0; k < images.size(); ++k) {
        const ObjectImage& i = images[k].image;
        const bool has = i.outcome == ObjectImage::Outcome::Image;
        const bool focal = i.outcome != ObjectImage::Outcome::NoOptics;
        if (k > 0) out += ',';
        out += "\n{\"object\":" + std::to_string(images[k].component);
        out += ",\"convention\":\"";
        out += i.convention == SignConvention::School ? "school" : "cartesian";
        out += "\",\"status\":\"";
        out += StatusName(i.outcome);
        out += "\",";
        AppendValues(out, i.measured, has);
        out += ",\"focal_length\":" + (focal ? JsonReal(i.focalLength) : std::string("null"));
        out += ",\"real\":" + std::string(has ? (i.real ? "true" : "false") : "null");
        out += ",\"upright\":" + std::string(has ? (i.upright ? "true" : "false") : "null");
        out += ",\"tip\":";
        out += has ? "[" + JsonReal(i.tipX) + "," + JsonReal(i.tipY) + "]" : std::string("null");
        out += ",\"predicted\":{";
        AppendValues(out, i.predicted, has);
        out += "}}";
    }
    out += "]\n";
    return out;
}
