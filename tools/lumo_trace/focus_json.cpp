// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_json.h"

#include "trace_report.h"

namespace {

const char* StatusName(FocusStatus s) {
    switch (s) {
        case FocusStatus::Found:
            return "found";
        case FocusStatus::NoFreeRays:
            return "no_free_rays";
        case FocusStatus::NoAxis:
            return "no_axis";
        case FocusStatus::TooFewRays:
            return "too_few_rays";
        case FocusStatus::NoCrossing:
            return "no_crossing";
    }
    return "no_free_rays";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string Real(const std::optional<HReal>& v) { return v ? JsonReal(*v) : "null"; }

std::string PointFields(const AxisPoint& p) {
    return "\"x\":" + JsonReal(p.X) + ",\"y\":" + JsonReal(p.Y) + ",\"along\":" + JsonReal(p.along);
}

std::string Point(const FocusPoint& p) {
    return "{" + PointFields(p) + ",\"real\":" + Bool(p.real) + "}";
}

std::string Point(const std::optional<FocusPoint>& p) { return p ? Point(*p) : "null"; }

std::string Plane(const std::optional<AxisPoint>& p) {
    return p ? "{" + PointFields(*p) + "}" : "null";
}

std::string Axis(const std::optional<FocusAxis>& a) {
    if (!a) return "null";
    return "{\"x\":" + JsonReal(a->X) + ",\"y\":" + JsonReal(a->Y) + ",\"direction\":[" +
           JsonReal(a->DX) + "," + JsonReal(a->DY) + "],\"from\":\"" +
           (a->middlePair ? "middle_pair" : "central_ray") + "\"}";
}

std::string Color(const ColorFocus& c) {
    std::string out = "\n{\"color\":" + std::to_string(c.color);
    out += ",\"rays\":" + std::to_string(c.rays);
    out += ",\"free\":" + std::to_string(c.freeRays);
    out += ",\"status\":\"";
    out += StatusName(c.status);
    out += "\",\"axis\":" + Axis(c.axis);
    out += ",\"paraxial\":" + Point(c.paraxial);
    out += ",\"outer\":" + Point(c.outer);
    out += ",\"spherical_aberration\":" + Real(c.sphericalAberration);
    out += ",\"marginal\":" + Point(c.marginal);
    out += ",\"marginal_aberration\":" + Real(c.marginalAberration);
    out += ",\"nearest\":" + Real(c.nearest);
    out += ",\"farthest\":" + Real(c.farthest);
    out += ",\"principal_plane\":" + Plane(c.principalPlane);
    out += ",\"focal_length\":" + Real(c.focalLength);
    out += ",\"crossings\":[";
    for (std::size_t k = 0; k < c.crossings.size(); ++k) {
        const PairCrossing& p = c.crossings[k];
        if (k > 0) out += ",";
        out += "{\"rays\":[" + std::to_string(p.lower) + "," + std::to_string(p.lower + 1) + "]," +
               PointFields(p.point) + ",\"real\":" + Bool(p.point.real) + "}";
    }
    return out + "]}";
}

std::string Chromatic(const std::optional<ChromaticFocus>& ch) {
    if (!ch) return "null";
    std::string out = "{\"reference_color\":" + std::to_string(ch->referenceColor);
    out += ",\"positions\":[";
    for (std::size_t k = 0; k < ch->positions.size(); ++k) {
        if (k > 0) out += ",";
        out += "{\"color\":" + std::to_string(ch->positions[k].color) +
               ",\"along\":" + JsonReal(ch->positions[k].along) + "}";
    }
    out += "],\"from_color\":" + std::to_string(ch->fromColor);
    out += ",\"to_color\":" + std::to_string(ch->toColor);
    return out + ",\"difference\":" + JsonReal(ch->difference) + "}";
}

}  // namespace

std::string FocusJson(const BundleFocus& focus) {
    std::string out = "{\"parallel\":" + Bool(focus.parallel) + ",\n\"colors\":[";
    for (std::size_t k = 0; k < focus.colors.size(); ++k) {
        if (k > 0) out += ",";
        out += Color(focus.colors[k]);
    }
    return out + "],\n\"chromatic\":" + Chromatic(focus.chromatic) + "}\n";
}

std::string FocusJson(const std::vector<SourceFocus>& bySource) {
    if (bySource.empty()) return FocusJson(BundleFocus{});
    std::string out = FocusJson(bySource.front().focus);
    if (bySource.size() == 1) return out;
    // Its closing brace and line end make room for the sources.
    out.erase(out.size() - 2);
    out += ",\n\"sources\":[";
    for (std::size_t k = 1; k < bySource.size(); ++k) {
        if (k > 1) out += ",";
        std::string focus = FocusJson(bySource[k].focus);
        focus.pop_back();
        out +=
            "\n{\"source\":" + std::to_string(bySource[k].component) + ",\"focus\":" + focus + "}";
    }
    return out + "]}\n";
}
