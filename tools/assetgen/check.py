"""Catches a reference to a path that is not in the prefab before the engine refuses the file."""


def _paths(entry, path, out):
    out.add(path)
    for child in entry.get("children", []):
        _paths(child, (path + "/" if path else "") + child["name"], out)


def _refs(value, out):
    if isinstance(value, dict):
        if set(value) == {"ref"}:
            out.append(value["ref"])
        for v in value.values():
            _refs(v, out)
    elif isinstance(value, list):
        for v in value:
            _refs(v, out)


def missing_refs(root):
    """The reference paths of a prefab's root entry that name no object of it."""
    paths, found = set(), []
    _paths(root, "", paths)
    _refs(root, found)
    return [p for p in found if p not in paths]
