"""Reads a DXF file the way a cutter's software would, with ezdxf, audits it
and prints what it found, one tab-separated record a line, for test_dxf.cpp:

  acadver  VERSION
  insunits UNIT                        when the header has $INSUNITS
  measurement SYSTEM                   when the header has $MEASUREMENT
  comment  TEXT                        every 999 comment, in file order
  extmin   X  Y          extmax  X  Y
  layer    NAME
  polyline LAYER  VERTEX-COUNT  CLOSED(0|1)
  vertex   X  Y                        the polyline's vertices follow it
  line     LAYER  X1  Y1  X2  Y2
  text     LAYER  X  Y  HEIGHT  STRING
  textcolour INDEX                     the text's own colour (62) follows it
  entity   TYPE  LAYER                 anything else
  audit    ERRORS  FIXES

Numbers as Python's repr, which round-trips a double. Exits 1 when the audit
finds errors, 2 when the file cannot be read at all."""

import sys

import ezdxf
import ezdxf.comments


def num(v):
    return repr(float(v))


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as e:
        print(f"unreadable\t{e}")
        return 2
    out = [f"acadver\t{doc.header['$ACADVER']}"]
    if "$INSUNITS" in doc.header:
        out.append(f"insunits\t{doc.header['$INSUNITS']}")
    if "$MEASUREMENT" in doc.header:
        out.append(f"measurement\t{doc.header['$MEASUREMENT']}")
    out += [f"comment\t{tag.value}" for tag in ezdxf.comments.from_file(path)]
    for name in ("$EXTMIN", "$EXTMAX"):
        p = doc.header.get(name)
        if p is not None:
            out.append(f"{name[1:].lower()}\t{num(p[0])}\t{num(p[1])}")
    out += [f"layer\t{layer.dxf.name}" for layer in doc.layers]
    for e in doc.modelspace():
        kind, layer = e.dxftype(), e.dxf.layer
        if kind == "POLYLINE":
            vertices = list(e.vertices)
            out.append(f"polyline\t{layer}\t{len(vertices)}\t{int(e.is_closed)}")
            out += [f"vertex\t{num(v.dxf.location.x)}\t{num(v.dxf.location.y)}" for v in vertices]
        elif kind == "LWPOLYLINE":
            # R2000's polyline, read into the same records as R12's.
            points = list(e.get_points("xy"))
            out.append(f"polyline\t{layer}\t{len(points)}\t{int(e.closed)}")
            out += [f"vertex\t{num(x)}\t{num(y)}" for x, y in points]
        elif kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            out.append(f"line\t{layer}\t{num(s.x)}\t{num(s.y)}\t{num(t.x)}\t{num(t.y)}")
        elif kind == "TEXT":
            p = e.dxf.insert
            out.append(f"text\t{layer}\t{num(p.x)}\t{num(p.y)}\t{num(e.dxf.height)}\t{e.dxf.text}")
            if e.dxf.hasattr("color"):
                out.append(f"textcolour\t{e.dxf.color}")
        else:
            out.append(f"entity\t{kind}\t{layer}")
    auditor = doc.audit()
    out += [f"auditerror\t{err.message}" for err in auditor.errors]
    out.append(f"audit\t{len(auditor.errors)}\t{len(auditor.fixes)}")
    print("\n".join(out))
    return 1 if auditor.has_errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: dxfcheck.py FILE.dxf", file=sys.stderr)
        sys.exit(64)
    sys.exit(main(sys.argv[1]))
