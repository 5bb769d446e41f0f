#!/usr/bin/env python3
"""Writes a generated application of a given size for one of the importers that read schema files
or model classes (Doctrine 1, Propel, CakePHP), or Doctrine 2 YAML mappings (one file an entity),
to time the imports on large inputs. Doctrine 2 annotated applications come from tolvi-benchgen.
The output depends only on the arguments.

usage: ormgen.py [--one-file] doctrine|propel|cakephp|doctrine2-yaml MODELS OUTPUT_FOLDER [SEED]

Models go 25 to a schema file (one plugin each after the first 25); with --one-file every model of
Doctrine 1 and Propel goes into the application's one schema file.

The folder receives the application; import it with
    tolvi -import-project OUTPUT_FOLDER -orm ORM -export-image OUT.png
(doctrine2-yaml: -orm doctrine2 -mvc symfony2)
"""
import os
import random
import sys

NOUNS = ["Account", "Invoice", "Shipment", "Ticket", "Warehouse", "Supplier", "Contract", "Voucher",
         "Booking", "Device", "Report", "Parcel", "Vehicle", "Session", "License", "Course"]
MODELS_PER_MODULE = 25


def snake(text):
    out = ""
    for c in text:
        if c.isupper() and out:
            out += "_"
        out += c.lower()
    return out


class Model:
    def __init__(self, index, rng, per_module):
        self.index = index
        self.name = "%s%d" % (NOUNS[index % len(NOUNS)], index)
        self.table = snake(self.name)
        self.module = index // per_module
        self.columns = [("title", "string", 120), ("amount", "decimal", 10), ("note", "text", 0)]
        self.columns = self.columns[:1 + rng.randrange(3)]
        # References to earlier models only, so every target exists.
        self.references = []
        if index > 0:
            for _ in range(1 + rng.randrange(2)):
                self.references.append(rng.randrange(index))
        self.many_to_many = rng.randrange(index) if index > 0 and rng.random() < 0.1 else None
        self.parent = None


def build_models(count, seed, per_module=MODELS_PER_MODULE):
    rng = random.Random(seed)
    models = [Model(i, rng, per_module) for i in range(count)]
    for model in models[1:]:
        if rng.random() < 0.05 and models[model.index - 1].parent is None:
            model.parent = model.index - 1
    return models


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def doctrine(models, out):
    files = {}
    for model in models:
        if model.module == 0:
            path = os.path.join(out, "config", "doctrine", "schema.yml")
        else:
            path = os.path.join(out, "plugins", "bench%02dPlugin" % model.module, "config",
                                "doctrine", "schema.yml")
        lines = files.setdefault(path, ["---", "options:", "  type: INNODB", ""])
        lines.append("%s:" % model.name)
        if model.index % 3 == 0:
            lines.append("  actAs:")
            lines.append("    Timestampable: ~")
        if model.parent is not None:
            lines.append("  inheritance:")
            lines.append("    extends: %s" % models[model.parent].name)
            lines.append("    type: column_aggregation")
            lines.append("    keyField: kind")
            lines.append("    keyValue: %d" % model.index)
        lines.append("  columns:")
        for name, kind, size in model.columns:
            lines.append("    %s: %s" % (name, "%s(%d)" % (kind, size) if size else kind))
        for n, target in enumerate(model.references):
            lines.append("    ref%d_id: integer" % n)
        if model.references or model.many_to_many is not None:
            lines.append("  relations:")
            for n, target in enumerate(model.references):
                lines.append("    Ref%d: { class: %s, local: ref%d_id, foreign: id, foreignAlias: %sRefs%d }"
                             % (n, models[target].name, n, model.name, n))
            if model.many_to_many is not None:
                other = models[model.many_to_many]
                lines.append("    Links: { class: %s, refClass: %sLink, local: %s_id, foreign: %s_id, "
                             "foreignAlias: %sLinks }" % (other.name, model.name, model.table,
                                                          other.table, model.name))
        if model.index % 4 == 0:
            lines.append("  indexes:")
            lines.append("    %s_title_idx:" % model.table)
            lines.append("      fields: [title]")
        lines.append("")
        if model.many_to_many is not None:
            other = models[model.many_to_many]
            lines.append("%sLink:" % model.name)
            lines.append("  columns:")
            lines.append("    %s_id: { type: integer, primary: true }" % model.table)
            lines.append("    %s_id: { type: integer, primary: true }" % other.table)
            lines.append("")
    for path, lines in files.items():
        write(path, "\n".join(lines) + "\n")


def propel(models, out):
    files = {}
    for model in models:
        path = os.path.join(out, "config", "schema.xml") if model.module == 0 else os.path.join(
            out, "plugins", "bench%02dPlugin" % model.module, "config", "schema.xml")
        lines = files.setdefault(path, [])
        lines.append('    <table name="%s" phpName="%s">' % (model.table, model.name))
        lines.append('        <column name="id" type="INTEGER" primaryKey="true" autoIncrement="true" required="true"/>')
        for name, kind, size in model.columns:
            kind = {"string": "VARCHAR", "decimal": "DECIMAL", "text": "LONGVARCHAR"}[kind]
            lines.append('        <column name="%s" type="%s"%s/>' % (name, kind, ' size="%d"' % size if size else ""))
        for n, target in enumerate(model.references):
            lines.append('        <column name="ref%d_id" type="INTEGER"/>' % n)
        for n, target in enumerate(model.references):
            lines.append('        <foreign-key foreignTable="%s" phpName="Ref%d">' % (models[target].table, n))
            lines.append('            <reference local="ref%d_id" foreign="id"/>' % n)
            lines.append('        </foreign-key>')
        if model.index % 4 == 0:
            lines.append('        <index name="%s_title"><index-column name="title"/></index>' % model.table)
        if model.index % 3 == 0:
            lines.append('        <behavior name="timestampable"/>')
        lines.append('    </table>')
    for path, lines in files.items():
        package = os.path.basename(os.path.dirname(os.path.dirname(path))) if "plugins" in path else "bench"
        write(path, '<?xml version="1.0" encoding="UTF-8"?>\n'
              '<database name="bench" package="%s" defaultIdMethod="native">\n' % package
              + "\n".join(lines) + "\n</database>\n")


def cakephp(models, out):
    app = os.path.join(out, "app")
    write(os.path.join(app, "Model", "AppModel.php"),
          "<?php\nApp::uses('Model', 'Model');\n\nclass AppModel extends Model {\n}\n")
    schema = ["<?php", "class AppSchema extends CakeSchema {", ""]
    for model in models:
        belongs = ["\t\t'Ref%d' => array('className' => '%s', 'foreignKey' => 'ref%d_id'),"
                   % (n, models[target].name, n) for n, target in enumerate(model.references)]
        body = ["<?php", "App::uses('AppModel', 'Model');", "", "class %s extends AppModel {" % model.name,
                "\tpublic $useTable = '%s';" % model.table]
        if belongs:
            body += ["", "\tpublic $belongsTo = array("] + belongs + ["\t);"]
        if model.many_to_many is not None:
            body += ["", "\tpublic $hasAndBelongsToMany = array('%s');" % models[model.many_to_many].name]
        body += ["}", ""]
        write(os.path.join(app, "Model", model.name + ".php"), "\n".join(body))
        schema.append("\tpublic $%s = array(" % model.table)
        schema.append("\t\t'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),")
        for name, kind, size in model.columns:
            schema.append("\t\t'%s' => array('type' => '%s', 'null' => true, 'default' => null%s)," % (
                name, kind, ", 'length' => %d" % size if size else ""))
        for n, _ in enumerate(model.references):
            schema.append("\t\t'ref%d_id' => array('type' => 'integer', 'null' => true, 'default' => null)," % n)
        schema.append("\t\t'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),")
        schema.append("\t);")
        schema.append("")
    schema += ["}", ""]
    write(os.path.join(app, "Config", "Schema", "schema.php"), "\n".join(schema))


def doctrine2_yaml(models, out):
    write(os.path.join(out, "composer.json"),
          '{\n    "name": "bench/app",\n    "require": {\n        "doctrine/orm": "^2.14"\n    }\n}\n')
    types = {"string": "string", "decimal": "decimal", "text": "text"}
    for model in models:
        bundle = "Group%02dBundle" % model.module
        lines = ["Bench\\%s\\Entity\\%s:" % (bundle, model.name), "  type: entity",
                 "  table: %s" % model.table, "  id:", "    id:", "      type: integer",
                 "      generator: { strategy: AUTO }", "  fields:"]
        for name, kind, size in model.columns:
            lines.append("    %s:" % name)
            lines.append("      type: %s" % types[kind])
            if kind == "string":
                lines.append("      length: %d" % size)
            elif kind == "decimal":
                lines.append("      precision: %d" % size)
                lines.append("      scale: 2")
        if model.references:
            lines.append("  manyToOne:")
            for n, target in enumerate(model.references):
                other = models[target]
                lines.append("    ref%d:" % n)
                lines.append("      targetEntity: Bench\\Group%02dBundle\\Entity\\%s"
                             % (other.module, other.name))
                lines.append("      joinColumn:")
                lines.append("        name: ref%d_id" % n)
                lines.append("        referencedColumnName: id")
        if model.many_to_many is not None:
            other = models[model.many_to_many]
            lines += ["  manyToMany:", "    links:",
                      "      targetEntity: Bench\\Group%02dBundle\\Entity\\%s" % (other.module,
                                                                                  other.name),
                      "      joinTable:", "        name: %s_link" % model.table]
        write(os.path.join(out, "src", "Bench", bundle, "Resources", "config", "doctrine",
                           model.name + ".orm.yml"), "\n".join(lines) + "\n")


def main():
    args = sys.argv[1:]
    one_file = bool(args) and args[0] == "--one-file"
    if one_file:
        args = args[1:]
    if len(args) < 3 or args[0] not in ("doctrine", "propel", "cakephp", "doctrine2-yaml"):
        print(__doc__.strip())
        return 1
    count = int(args[1])
    models = build_models(count, int(args[3]) if len(args) > 3 else 1,
                          max(count, 1) if one_file else MODELS_PER_MODULE)
    globals()[args[0].replace("-", "_")](models, args[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
