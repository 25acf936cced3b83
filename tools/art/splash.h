// splash.h: the five frames of the start-up cartoon: a wizard, a top hat and a spell that goes
// wrong.
#pragma once

#include "paint.h"
#include "sink.h"

namespace art {
namespace splash {

// Y of the floor line in every frame: wizard() stands the feet on it, shadows() centres on one
// unit below it, and the table legs run from 134 to 172 so the table stands on it too.
inline constexpr double kGround = 172;
inline const QColor kRobe(104, 40, 176), kRobeDark(70, 20, 128), kSkinTone(250, 214, 180);
inline const QColor kOutline(20, 0, 40);

// Body settings read by wizard(). Angles are degrees in the painter's y-down coordinates, so a
// positive angle turns clockwise on screen. frame() starts from these defaults, a standing wizard
// holding a wand, and overrides only what each frame changes.
struct Pose {
    double x = 60;         // where the feet stand
    double lift = 0;       // off the ground
    double tilt = 0;       // whole body, degrees; negative falls back to the left
    double bend = 0;       // upper body at the hips, degrees; positive leans to the right
    double frontArm = 60;  // shoulder angle, degrees: 0 points right, 90 down, -90 up
    double frontElbow = 0; // bend at the elbow, degrees
    // Uses the same angle rule as frontArm, for the arm drawn behind the robe; 80 hangs it nearly
    // straight down.
    double backArm = 80;
    double backElbow = 0;
    // When false, no hat is drawn on the head; frame 4 draws it separately in the air instead.
    bool hatOn = true;
    bool mouthOpen = false;
    // Grows the eye radius from 2.0 to 2.8 and raises the outer end of the brow from -6.5 to -9.
    bool wideEyes = false;
    // Only the front arm passes this on; the back arm is always drawn without a wand.
    bool wand = true;
};

// Intersecting with the clip that is already set cuts off any star part that falls outside the
// shape. save/restore keeps that clip and the brush from leaking into later drawing. Stars 0, 3, 6
// and so on are white and the rest gold.
inline void robeStars(QPainter& p, const QPainterPath& clip, const std::vector<QPointF>& at) {
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < at.size(); ++i) {
        p.setBrush(i % 3 == 0 ? QColor(255, 255, 255) : QColor(255, 220, 40));
        p.drawPolygon(starPolygon(at[i], 3.2, 1.3));
    }
    p.restore();
}

// Draws an upper arm 16 long, then a forearm 14 long whose direction is angle + elbow. For angle
// 60 and elbow 0, the elbow lands at shoulder + (8, 13.9) and the hand 14 further along the same
// line.
inline void arm(QPainter& p, QPointF shoulder, double angle, double elbow, QColor sleeve,
                bool wand) {
    const double a1 = angle * M_PI / 180, a2 = (angle + elbow) * M_PI / 180;
    const QPointF el = shoulder + QPointF(16 * std::cos(a1), 16 * std::sin(a1));
    const QPointF hand = el + QPointF(14 * std::cos(a2), 14 * std::sin(a2));
    // The 11-wide dark stroke goes under the 9-wide sleeve stroke, which leaves a one-unit outline
    // on each side.
    p.setPen(pen(kOutline, 11));
    p.drawPolyline(QPolygonF{shoulder, el, hand});
    p.setPen(pen(sleeve, 9));
    p.drawPolyline(QPolygonF{shoulder, el, hand});
    // The wide cuff of the sleeve.
    p.setPen(pen(QColor(255, 210, 40), 3));
    // The cuff sits 11 along the 14-long forearm. across is the forearm direction turned a quarter
    // turn, 5 long, so the cuff line is 10 across.
    const QPointF cuff = el + QPointF(11 * std::cos(a2), 11 * std::sin(a2));
    const QPointF across(-5 * std::sin(a2), 5 * std::cos(a2));
    p.drawLine(cuff - across, cuff + across);
    p.setPen(pen(QColor(150, 100, 70), 1));
    p.setBrush(kSkinTone);
    // The palm is pushed 3 past the end of the sleeve so it shows beyond the cuff.
    const QPointF palm = hand + QPointF(3 * std::cos(a2), 3 * std::sin(a2));
    p.drawEllipse(palm, 3.8, 3.8);
    if (wand) {
        // The wand leaves the palm 0.3 radians anticlockwise of the forearm and is 16 long. Its
        // last 3 units are redrawn in white as the tip.
        const QPointF tip = palm + QPointF(16 * std::cos(a2 - 0.3), 16 * std::sin(a2 - 0.3));
        p.setPen(pen(QColor(30, 20, 10), 2.5));
        p.drawLine(palm, tip);
        p.setPen(pen(Qt::white, 2.5));
        p.drawLine(tip - QPointF(3 * std::cos(a2 - 0.3), 3 * std::sin(a2 - 0.3)), tip);
    }
}

// The pointed hat, its brim centred on the origin.
inline void wizardHat(QPainter& p) {
    // The first and last curves rise from the brim at y 0. The middle two form the bent-over point
    // at about y -44, so the hat's top is not straight.
    QPainterPath cone;
    cone.moveTo(-11, 0);
    cone.cubicTo(-8, -14, -6, -26, -4, -36);
    cone.cubicTo(-6, -40, -12, -41, -17, -38);
    cone.cubicTo(-10, -45, 0, -44, 2, -38);
    cone.cubicTo(6, -26, 10, -12, 12, 0);
    cone.closeSubpath();
    p.setPen(pen(kOutline, 1.2));
    p.setBrush(kRobe);
    p.drawPath(cone);
    robeStars(p, cone, {{-3, -10}, {4, -20}, {-2, -28}, {6, -5}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 30));
    // The gold band sits just above the brim. The brim ellipse is drawn after it and after the
    // cone, so it covers the cone's ragged base.
    p.drawRect(QRectF(-10.5, -5, 22, 3.5));
    p.setPen(pen(kOutline, 1.2));
    p.setBrush(kRobeDark);
    p.drawEllipse(QPointF(0.5, 0.5), 17, 3.8);
}

// Draws the whole figure with its origin at the feet, and tilt turns everything about that point.
// Later strokes cover earlier ones, so the order of shoes, back arm, lower robe, torso, head and
// front arm decides what hides what. The transforms pile up within the call, and the single
// restore at the end undoes them all.
inline void wizard(QPainter& p, const Pose& pose) {
    p.save();
    p.translate(pose.x, kGround - pose.lift);
    p.rotate(pose.tilt);

    // Pointed shoes under the robe.
    p.setPen(pen(kOutline, 1));
    p.setBrush(QColor(110, 55, 20));
    QPainterPath shoes;
    shoes.moveTo(-16, 0);
    shoes.cubicTo(-18, -6, -6, -7, -2, -2);
    shoes.lineTo(-2, 0);
    shoes.closeSubpath();
    shoes.moveTo(4, 0);
    shoes.cubicTo(6, -7, 18, -6, 24, -6);
    shoes.cubicTo(22, -2, 18, 0, 4, 0);
    shoes.closeSubpath();
    p.drawPath(shoes);

    // The hips sit 44 above the feet, two below the top edge of the lower robe at -46.
    const QPointF hip(0, -44);
    // The back arm goes behind everything else.
    {
        // Repeats the torso's translate and bend inside its own save/restore. This way the back
        // shoulder at (-3, -28) moves with the bent upper body even though it is painted before
        // the lower robe.
        p.save();
        p.translate(hip);
        p.rotate(pose.bend);
        arm(p, QPointF(-3, -28), pose.backArm, pose.backElbow, kRobeDark, false);
        p.restore();
    }
    // Lower robe.
    QPainterPath lower;
    lower.moveTo(-20, -1);
    lower.cubicTo(-17, -20, -14, -34, -13, -46);
    lower.lineTo(13, -46);
    lower.cubicTo(14, -34, 17, -20, 21, -1);
    lower.closeSubpath();
    p.setPen(pen(kOutline, 1.2));
    p.setBrush(kRobe);
    p.drawPath(lower);
    robeStars(p, lower, {{-10, -8}, {6, -14}, {-4, -25}, {10, -34}, {-8, -38}, {14, -4}, {0, -4}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 30));
    // Intersecting a 4-tall band with the robe shape gives a gold hem that follows the robe's
    // slanted sides exactly.
    p.drawPath(lower.intersected([] {
        QPainterPath hem;
        hem.addRect(QRectF(-25, -5, 50, 4));
        return hem;
    }()));

    // Upper body, bending at the hips; a round of robe hides the joint.
    p.translate(hip);
    p.setPen(pen(kOutline, 1.2));
    p.setBrush(kRobe);
    // Drawn before the rotation, so this ellipse stays level at the hip whatever the bend. It
    // fills the gap between the straight lower robe and the turned torso.
    p.drawEllipse(QPointF(0, 0), 14, 8);
    // Rotating after moving to the hip makes the hip the pivot. The head, beard, hat and front arm
    // drawn afterwards all inherit this bend.
    p.rotate(pose.bend);
    QPainterPath torso;
    torso.moveTo(-14, 2);
    torso.lineTo(14, 2);
    torso.cubicTo(13, -10, 12, -22, 9, -30);
    torso.lineTo(-9, -30);
    torso.cubicTo(-12, -22, -13, -10, -14, 2);
    torso.closeSubpath();
    p.setPen(pen(kOutline, 1.2));
    p.setBrush(kRobe);
    p.drawPath(torso);
    robeStars(p, torso, {{-6, -6}, {6, -16}, {-3, -24}, {8, -2}});
    p.setPen(pen(QColor(255, 200, 30), 2.5)); // the golden sash
    p.drawLine(QPointF(-13, -1), QPointF(13, -1));

    // Head, in profile facing right.
    const QPointF head(3, -40);
    p.setPen(pen(QColor(150, 100, 70), 1));
    p.setBrush(kSkinTone);
    p.drawEllipse(head, 9.5, 10);
    p.setBrush(QColor(250, 170, 150));
    p.drawEllipse(head + QPointF(9.5, 1), 3.6, 3.2); // the nose
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double eye = pose.wideEyes ? 2.8 : 2.0;
    p.drawEllipse(head + QPointF(5, -3), eye, eye);
    p.setBrush(Qt::black);
    // The pupil is 0.55 of the eye's size and shifted 0.8 toward the face's front, so he looks to
    // the right.
    p.drawEllipse(head + QPointF(5.8, -3), eye * 0.55, eye * 0.55);
    p.setPen(pen(Qt::white, 2));
    p.drawLine(head + QPointF(2, -7), head + QPointF(8, pose.wideEyes ? -9 : -6.5)); // brow
    // The long white beard, and the mouth in it.
    QPainterPath beard;
    beard.moveTo(head + QPointF(-6, 2));
    beard.cubicTo(head + QPointF(0, 6), head + QPointF(8, 6), head + QPointF(11, 4));
    beard.cubicTo(head + QPointF(12, 14), head + QPointF(8, 24), head + QPointF(2, 30));
    beard.cubicTo(head + QPointF(0, 22), head + QPointF(-6, 14), head + QPointF(-6, 2));
    beard.closeSubpath();
    p.setPen(pen(QColor(160, 160, 180), 1));
    p.setBrush(QColor(245, 245, 250));
    p.drawPath(beard);
    p.setPen(pen(QColor(190, 190, 205), 1));
    p.drawLine(head + QPointF(3, 10), head + QPointF(4, 22));
    p.drawLine(head + QPointF(7, 9), head + QPointF(6, 18));
    if (pose.mouthOpen) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 0, 20));
        p.drawEllipse(head + QPointF(8, 7), 2.6, 3.2);
    }
    // Long grey hair at the back of the head.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 225, 235));
    p.drawEllipse(head + QPointF(-7, 3), 4, 7);
    // The hat is centred 8 above the head and tipped back by 6 degrees.
    if (pose.hatOn) {
        p.save();
        p.translate(head + QPointF(0, -8));
        p.rotate(-6);
        wizardHat(p);
        p.restore();
    }
    // Drawn last, so the front arm lies over the torso and the beard.
    arm(p, QPointF(5, -26), pose.frontArm, pose.frontElbow, kRobe, pose.wand);
    p.restore();
}

// Fixed coordinates: the top spans x 106 to 174, centred on 140 like the hat and the flames, and
// the legs end at y 172, the ground.
inline void table(QPainter& p) {
    p.setPen(pen(QColor(40, 20, 5), 1));
    p.setBrush(QColor(130, 72, 30));
    p.drawRect(QRectF(114, 134, 5, 38));
    p.drawRect(QRectF(161, 134, 5, 38));
    p.drawRect(QRectF(117, 154, 46, 3));
    p.setBrush(QColor(150, 85, 35));
    p.drawRect(QRectF(110, 133, 60, 7));
    p.setBrush(QColor(200, 130, 65));
    p.drawRect(QRectF(106, 129, 68, 5));
}

// The dark grey top hat standing on the table; `scorch` darkens it as it burns.
inline void topHat(QPainter& p, double scorch = 0) {
    // scorch is handed to mix with a grey and a near-black. frame() passes 0 in every frame except
    // 4, which passes 0.8.
    const QColor crown = mix(QColor(85, 85, 95), QColor(35, 30, 30), scorch);
    p.setPen(pen(QColor(10, 10, 12), 1.2));
    p.setBrush(crown.darker(115));
    p.drawEllipse(QPointF(140, 127.5), 21, 4.5);
    QPainterPath body;
    body.moveTo(127, 127);
    body.lineTo(124, 98);
    body.lineTo(156, 98);
    body.lineTo(153, 127);
    body.closeSubpath();
    p.setBrush(crown);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    // The sheen's alpha falls with scorch: 200 when unburnt, and at 0.8 about a fifth of that.
    p.setBrush(QColor(140, 140, 150, static_cast<int>(200 * (1 - scorch))));
    p.drawRect(QRectF(128, 101, 4, 17)); // sheen
    p.setBrush(QColor(30, 30, 34));
    // The band's bottom corners are pulled in by 0.7 each side to follow the body, which narrows
    // from 124 to 156 at the top to 127 to 153 at the bottom.
    p.drawPolygon(QPolygonF{{126, 118}, {154, 118}, {153.3, 125}, {126.7, 125}}); // band
    p.setPen(pen(QColor(10, 10, 12), 1.2));
    p.setBrush(crown.lighter(125));
    p.drawEllipse(QPointF(140, 98), 16, 3.6);
}

// Faint stars behind the scene, twinkling from frame to frame.
inline void nightSky(QPainter& p, int frame) {
    // The generator is seeded with the same 5 on every call, and only the glow uses frame. The
    // alpha runs from 60 when the sine is 0 up to 150; star 0 in frame 0 gets 60.
    Rng rng(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF at(rng.range(4, 184), rng.range(4, 120));
        const int glow = 60 + static_cast<int>(90 * std::fabs(std::sin(i * 1.7 + frame * 1.3)));
        p.setBrush(QColor(200, 200, 255, glow));
        p.drawEllipse(at, 0.8, 0.8);
    }
}

// One ellipse under the wizard, 2 to the right of his x, and one fixed under the table at x 140
// with half-width 36.
inline void shadows(QPainter& p, double wizardX, double width) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(45, 35, 70));
    p.drawEllipse(QPointF(wizardX + 2, kGround + 1), width, 3.5);
    p.drawEllipse(QPointF(140, kGround + 1), 36, 3.5);
}

inline void rainbowStar(QPainter& p, QPointF c, double r) {
    const QColor colours[] = {QColor(255, 40, 40),  QColor(255, 150, 0),  QColor(255, 240, 0),
                              QColor(60, 220, 60),  QColor(0, 200, 255),  QColor(60, 90, 255),
                              QColor(190, 70, 255), QColor(255, 80, 200), QColor(255, 255, 255),
                              QColor(120, 255, 200)};
    // The halo reaches 1.8 times the star's radius and fades from pale yellow to fully
    // transparent.
    QRadialGradient halo(c, r * 1.8);
    halo.setColorAt(0, QColor(255, 255, 220, 150));
    halo.setColorAt(1, QColor(255, 255, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, r * 1.8, r * 1.8);
    const QPolygonF star = starPolygon(c, r, r * 0.45);
    // Splits the star into 10 triangles from the centre, one for each pair of neighbouring outline
    // points, each in its own colour. The % 10 wraps the last triangle back to point 0.
    for (int i = 0; i < 10; ++i) {
        p.setBrush(colours[i]);
        p.drawPolygon(QPolygonF{c, star[i], star[(i + 1) % 10]});
    }
    p.setPen(pen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(star);
    // A happy face on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 60));
    p.drawEllipse(c + QPointF(-4, -2), 1.6, 2);
    p.drawEllipse(c + QPointF(4, -2), 1.6, 2);
    p.setPen(pen(QColor(40, 20, 60), 1.4));
    // drawArc takes sixteenths of a degree; the arc starts at 200 degrees and spans 140, ending at
    // 340, so it curves along the bottom like a smile.
    p.drawArc(QRectF(c.x() - 4.5, c.y() - 1, 9, 6), 200 * 16, 140 * 16);
}

inline void flames(QPainter& p) {
    // Each tongue is a flame centred on x 140 whose base spans 140 plus or minus width at y base.
    // Its tip sits height above the base and is moved sideways by lean.
    auto tongue = [&](double base, double width, double height, double lean, QColor colour) {
        QPainterPath f;
        f.moveTo(140 - width, base);
        f.cubicTo(140 - width * 1.2, base - height * 0.4, 140 + lean - width * 0.3,
                  base - height * 0.7, 140 + lean, base - height);
        f.cubicTo(140 + lean * 0.4 + width * 0.2, base - height * 0.65, 140 + width * 1.3,
                  base - height * 0.35, 140 + width, base);
        f.closeSubpath();
        p.setBrush(colour);
        p.drawPath(f);
    };
    p.setPen(Qt::NoPen);
    QRadialGradient glow(QPointF(140, 80), 70);
    glow.setColorAt(0, QColor(255, 140, 0, 150));
    glow.setColorAt(1, QColor(255, 60, 0, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(140, 80), 70, 70);
    // Tongues go from the largest and reddest to the smallest and palest, each painted over the
    // last, so the hottest colour ends up in the middle.
    tongue(104, 26, 96, -10, QColor(220, 30, 0));
    tongue(104, 14, 104, 14, QColor(240, 60, 0));
    tongue(104, 20, 70, 6, QColor(255, 130, 0));
    tongue(104, 12, 52, -6, QColor(255, 210, 20));
    tongue(104, 6, 30, 2, QColor(255, 255, 190));
    // Flames licking round the brim too.
    for (double x : {120.0, 160.0}) {
        QPainterPath side;
        side.moveTo(x - 6, 128);
        // The tip bends 4 outward, left for the flame at 120 and right for the one at 160.
        side.cubicTo(x - 8, 118, x, 112, x + (x < 140 ? -4 : 4), 104);
        side.cubicTo(x + 4, 114, x + 8, 120, x + 6, 128);
        side.closeSubpath();
        p.setBrush(QColor(255, 120, 0));
        p.drawPath(side);
    }
    // Sparks flying out.
    Rng rng(4);
    for (int i = 0; i < 26; ++i) {
        // Angles run from -pi, straight left, over the top to 0.15 just below straight right.
        // Distances are 34 to 86 from (140, 96), with the height squashed to 0.9. Each spark is a
        // 5-long streak pointing away from that centre.
        const double a = rng.range(-M_PI, 0.15);
        const double r = rng.range(34, 86);
        const QPointF at(140 + r * std::cos(a), 96 + r * std::sin(a) * 0.9);
        const QPointF from = at - QPointF(5 * std::cos(a), 5 * std::sin(a));
        p.setPen(pen(i % 2 ? QColor(255, 230, 60) : QColor(255, 120, 20), 1.6));
        p.drawLine(from, at);
    }
    p.setPen(Qt::NoPen);
    // Smoke puffs.
    for (const QPointF& c :
         {QPointF(112, 22), QPointF(126, 14), QPointF(150, 10), QPointF(168, 18)}) {
        p.setBrush(QColor(110, 110, 120, 150));
        p.drawEllipse(c, 10, 7);
    }
}

// k 0 to 3 pick their poses by case. Any other k falls into the default explosion pose, but the
// scorched hat, flames and flying hat test k == 4 itself. Paint order: sky, shadows, star trail,
// table, hat, flames, wizard, then effects over him.
inline QImage frame(int k) {
    QImage img = canvas(188, 188, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    nightSky(p, k);
    Pose pose;
    switch (k) {
    case 0: // bending over the hat
        pose.x = 74;
        pose.bend = 26;
        pose.frontArm = 30;
        pose.frontElbow = 20;
        pose.backArm = 70;
        break;
    case 1: // peering into it
        pose.x = 80;
        pose.bend = 44;
        pose.frontArm = 40;
        pose.frontElbow = 40;
        pose.backArm = 100;
        pose.wideEyes = true;
        break;
    case 2: // stepping back, arms raised, sparkles everywhere
        pose.x = 52;
        pose.bend = -10;
        pose.frontArm = -30;
        pose.frontElbow = -45;
        pose.backArm = -130;
        pose.backElbow = 20;
        pose.mouthOpen = true;
        break;
    case 3: // the star rises; the wizard shows it off
        pose.x = 56;
        pose.bend = -4;
        pose.frontArm = -40;
        pose.frontElbow = 5;
        pose.backArm = 110;
        pose.backElbow = -100;
        break;
    default: // the hat explodes and throws him backwards
        pose.x = 86;
        pose.lift = 18;
        pose.tilt = -38;
        pose.bend = -12;
        pose.frontArm = -150;
        pose.frontElbow = 30;
        pose.backArm = 150;
        pose.backElbow = 40;
        pose.hatOn = false;
        pose.mouthOpen = true;
        pose.wideEyes = true;
        pose.wand = false;
        break;
    }
    // In frame 4 the wizard is thrown into the air at x 86, so his shadow is fixed at x 62 and
    // narrowed from 24 to 16 instead of following pose.x.
    shadows(p, k == 4 ? 62 : pose.x, k == 4 ? 16 : 24);
    if (k == 3) {
        // The trail of the star, from the hat up.
        for (int i = 0; i < 8; ++i) {
            // t runs 0 to 1 over the 8 trail sparkles. They rise from y 96 to 66, grow from 2.5 to
            // 4.5, weave 6 either side of x 140, and step their hue by 45 degrees.
            const double t = i / 7.0;
            const QColor c = QColor::fromHsv((i * 45) % 360, 200, 255);
            sparkle(p, QPointF(140 + 6 * std::sin(i * 1.3), 96 - t * 30), 2.5 + t * 2, c);
        }
    }
    table(p);
    topHat(p, k == 4 ? 0.8 : 0);
    if (k == 4)
        flames(p);
    wizard(p, pose);
    if (k == 2) {
        // Twelve fixed spots; the sizes repeat 3, 4.5, 6, 7.5, and the hue steps 67 degrees,
        // wrapped at 360.
        const QPointF at[] = {{138, 86}, {126, 70}, {152, 62}, {110, 52}, {166, 80}, {132, 40},
                              {96, 30},  {160, 34}, {118, 92}, {76, 20},  {176, 56}, {100, 72}};
        for (int i = 0; i < 12; ++i)
            sparkle(p, at[i], 3 + (i % 4) * 1.5, QColor::fromHsv((i * 67) % 360, 170, 255));
    }
    if (k == 3) {
        rainbowStar(p, QPointF(140, 46), 24);
        for (int i = 0; i < 6; ++i) {
            // Six sparkles at 60-degree steps, turned by 0.3 radians, on an oval 36 wide and 32
            // tall around the star at (140, 46).
            const double a = i * M_PI / 3 + 0.3;
            sparkle(p, QPointF(140 + 36 * std::cos(a), 46 + 32 * std::sin(a)), 3,
                    QColor::fromHsv(i * 60, 150, 255));
        }
    }
    if (k == 4) {
        // His hat flies off, and lines show the blast.
        p.save();
        // The same hat shape as on his head, moved up and left and tipped back 50 degrees.
        p.translate(50, 34);
        p.rotate(-50);
        wizardHat(p);
        p.restore();
        p.setPen(pen(QColor(200, 200, 220, 160), 1.5));
        p.setBrush(Qt::NoBrush);
        // Three arcs, each 6 further right and 10 further down, from 120 to 210 degrees in
        // sixteenths.
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(86 + i * 6, 60 + i * 10, 30, 50), 120 * 16, 90 * 16);
    }
    return img;
}

} // namespace splash

// The names end in .bmp, so Sink::put stores the five frames, splash0 to splash4, as 24-bit
// bitmaps.
inline void drawSplash(Sink& out) {
    for (int k = 0; k < 5; ++k)
        out.put(QString("splash%1.bmp").arg(k), splash::frame(k));
}

} // namespace art
